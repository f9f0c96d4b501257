/*
 * Resolves folder settings into native paths: the user data folder replaces "%HOME%", the other
 * platform's separators become native ones, and folders are created and checked.
 */
#include "FolderExpansion.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QChar ForeignSeparator()
{
    // Where the native separator is "/", the foreign one is "\"; everywhere else it is "/".
    return QDir::separator() == QLatin1Char('/') ? QLatin1Char('\\') : QLatin1Char('/');
}
} // namespace

QString UserDataFolder()
{
    QString folder = QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // Drops every trailing separator, so "%HOME%/velmora" never expands to a doubled separator.
    while (folder.endsWith(QDir::separator()))
        folder.chop(1);
    return folder;
}

QString DefaultMapCacheFolder()
{
    return ExpandFolder(QStringLiteral("%HOME%/velmora/Torvix/cache/map"), UserDataFolder());
}

QString DefaultMapEleFolder()
{
    return ExpandFolder(QStringLiteral("%HOME%/velmora/Torvix/cache/ele"), UserDataFolder());
}

QString ExpandFolder(const QString &Value, const QString &HomeFolder)
{
    QString folder = Value;
    folder.replace(QStringLiteral("%HOME%"), HomeFolder, Qt::CaseSensitive);
    if (folder.endsWith(QDir::separator()))
        folder.chop(1);
    return ToNativeDelimiters(folder);
}

QString ToNativeDelimiters(const QString &Path)
{
    QString result = Path;
    return result.replace(ForeignSeparator(), QDir::separator());
}

bool CreateFolder(const QString &Path)
{
    // An empty path is refused before mkpath is ever asked.
    if (Path.isEmpty())
        return false;
    // A file standing where the folder should be must not count as the folder.
    return QDir().mkpath(Path) && QFileInfo(Path).isDir();
}
