#include "KxLang.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>

namespace {
const QString QtOwnFolder = QStringLiteral("qt-project.org");
}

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
        if (folder == QtOwnFolder || folder.startsWith(QtOwnFolder + QLatin1Char('/')))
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
