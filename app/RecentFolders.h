#pragma once

#include <QString>

// The folder each kind of file dialog was last used in, kept in the settings (section
// "RecentFolders", one value per kind), so a dialog starts where the user last was for that
// kind of file. A kind is any short name; a dialog of a new kind only names its own.
namespace FileKind {
inline const QString MapFiles = QStringLiteral("MapFiles");       // files opened as layers
inline const QString Tracklogs = QStringLiteral("Tracklogs");     // layers saved as GPX
inline const QString Screenshots = QStringLiteral("Screenshots"); // pictures of the map
} // namespace FileKind

// The last folder of Kind, or "" when none is known or it is gone.
QString LastFolder(const QString &Kind);
// Remembers the folder that holds File (a file the dialog of Kind returned).
void RememberFolder(const QString &Kind, const QString &File);
