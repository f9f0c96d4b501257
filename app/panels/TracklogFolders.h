#pragma once

#include <QString>
#include <QStringList>

// The folder texts of the tracklogs panel, apart from any widget.

// Path without its trailing delimiters; a root folder stays as it is.
QString WithoutTrailingDelimiter(const QString &Path);

// Whether Folder is the tracklog folder itself. Both are compared as cleaned paths, so
// "a/./b", "a//b" and "a/b/" name the same folder and the user cannot climb above it.
bool IsTracklogFolder(const QString &Folder, const QString &TracklogFolder);

// The item texts of Folder: files by name, other folders as "[name]", "[..]" for the parent
// unless Folder is the tracklog folder or a root; hidden entries left out. Sorted as the
// panel shows them.
QStringList TracklogFolderItems(const QString &Folder, const QString &TracklogFolder);

// The folder a bracketed item leads to from Folder ("[..]" is the parent).
QString TracklogFolderTarget(const QString &Folder, const QString &Item);
