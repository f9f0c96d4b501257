/*
 * Stores and reads, through the config store, the last folder used by each kind of file dialog.
 */
#include "RecentFolders.h"

#include "ConfigStore.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString Section = QStringLiteral("RecentFolders");
}

QString LastFolder(const QString &Kind)
{
    const QString folder = TConfigStore().ReadString(Section, Kind, QString());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RememberFolder(const QString &Kind, const QString &File)
{
    // A cancelled dialog gives an empty name, and nothing is remembered then.
    if (File.isEmpty())
        return;
    TConfigStore config;
    config.WriteString(Section, Kind, QFileInfo(File).absolutePath());
    config.Sync();
}
