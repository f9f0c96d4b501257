#include "TracklogFolders.h"

#include "TracklogsPanel.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString WithoutTrailingDelimiter(const QString &Path)
{
    QString result = Path;
    while (result.size() > 1 && (result.endsWith(QLatin1Char('/')) || result.endsWith(QDir::separator())))
        result.chop(1);
    return result;
}

bool IsTracklogFolder(const QString &Folder, const QString &TracklogFolder)
{
    return QDir::cleanPath(WithoutTrailingDelimiter(Folder)) == QDir::cleanPath(WithoutTrailingDelimiter(TracklogFolder));
}

QStringList TracklogFolderItems(const QString &Folder, const QString &TracklogFolder)
{
    QStringList items;
    // A folder that cannot be read lists nothing of its own, but the way back stays: the
    // panel keeps its folder for the whole run, so without it the user would be stuck there.
    if (!IsTracklogFolder(Folder, TracklogFolder) && !QDir(Folder).isRoot())
        items << QStringLiteral("[..]");
    // Hidden entries (".config", ".cache") are the system's and the programs' own, never tracklogs.
    const QFileInfoList entries = QDir(Folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries)
        items << (entry.isDir() ? QLatin1Char('[') + entry.fileName() + QLatin1Char(']') : entry.fileName());
    // Folder entries share one key: stable sorting keeps "[..]" first and the rest by name.
    std::stable_sort(items.begin(), items.end(), &TFraTracklogs::LsbTracklogsCompare);
    return items;
}

QString TracklogFolderTarget(const QString &Folder, const QString &Item)
{
    if (Item == QLatin1String("[..]"))
        return QFileInfo(WithoutTrailingDelimiter(Folder)).path() + QDir::separator();
    return Folder + QDir::separator() + Item.mid(1, Item.size() - 2);
}
