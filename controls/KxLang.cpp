#include "KxLang.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>

namespace {
// Folders that Qt's own libraries put into every program's resource tree.
bool IsQtOwnFolder(const QString &folder)
{
    for (const QLatin1String own : {QLatin1String("qt-project.org"), QLatin1String("qpdf")}) {
        if (folder == own || folder.startsWith(own + QLatin1Char('/')))
            return true;
    }
    return false;
}
} // namespace

TKxLang::TKxLang(QObject *parent) : QObject(parent)
{
    FCatalogueFailed = !BuildCatalogue(QStringLiteral(":/"), FCatalogue);
}

bool TKxLang::BuildCatalogue(const QString &Root, QStringList &Catalogue)
{
    Catalogue.clear();
    const QDir root(Root);
    if (!root.exists() || !root.isReadable())
        return false;
    QMap<QString, QStringList> filesByFolder;
    QDirIterator it(Root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.nextFileInfo());
        QString folder = root.relativeFilePath(file.path());
        if (folder == QLatin1String("."))
            folder = QStringLiteral("/");
        if (IsQtOwnFolder(folder))
            continue;
        filesByFolder[folder].append(file.fileName());
    }
    for (auto folder = filesByFolder.begin(); folder != filesByFolder.end(); ++folder) {
        Catalogue.append(folder.key());
        folder.value().sort();
        for (const QString &name : folder.value())
            Catalogue.append(QStringLiteral("  ") + name);
    }
    return true;
}
