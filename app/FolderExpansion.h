#pragma once

#include <QString>

// The per-user data folder that "%HOME%" stands for in folder settings, in native form and
// without a trailing separator; empty when the system cannot name one.
QString UserDataFolder();

// Where the tile caches and the elevation grids go unless the settings name other folders:
// below the user's data folder, in native form.
QString DefaultMapCacheFolder();
QString DefaultMapEleFolder();

// Replaces every "%HOME%" by HomeFolder, drops one trailing native separator, then turns
// the other platform's separator into the native one. A trailing foreign separator
// therefore survives as a native one.
QString ExpandFolder(const QString &Value, const QString &HomeFolder);

// Turns the other platform's path separator into this platform's.
QString ToNativeDelimiters(const QString &Path);

// Creates Path with any missing parents; true when it exists as a folder afterwards.
bool CreateFolder(const QString &Path);
