/*
 * Keeps the chosen language code and builds the resource catalogue once, at construction. The
 * static lookups scan KxLanguages in order. CreateMenu makes one checkable action per language,
 * and each action emits LangChosen with its code.
 */
#include "KxLang.h"

#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QMap>
#include <QMenu>

#include "ResourcePictures.h"

namespace {
// Folders that Qt's own libraries put into every program's resource tree.
bool IsQtOwnFolder(const QString &folder)
{
    // Matching on the name plus a slash keeps a folder such as "qpdfextra" from being taken for
    // Qt's own.
    for (const QLatin1String own : {QLatin1String("qt-project.org"), QLatin1String("qpdf")}) {
        if (folder == own || folder.startsWith(own + QLatin1Char('/')))
            return true;
    }
    return false;
}
} // namespace

TKxLang::TKxLang(QObject *parent) : QObject(parent)
{
    // On failure the catalogue is left empty and the flag records why.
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
        // Files in the root give "."; that becomes "/" to match the catalogue format.
        QString folder = root.relativeFilePath(file.path());
        if (folder == QLatin1String("."))
            folder = QStringLiteral("/");
        if (IsQtOwnFolder(folder))
            continue;
        filesByFolder[folder].append(file.fileName());
    }
    // QMap walks its keys in sorted order, which gives the folder order. Only folders holding
    // files were inserted, so empty folders never appear.
    for (auto folder = filesByFolder.begin(); folder != filesByFolder.end(); ++folder) {
        Catalogue.append(folder.key());
        folder.value().sort();
        for (const QString &name : folder.value())
            Catalogue.append(QStringLiteral("  ") + name);
    }
    return true;
}

QString TKxLang::FlagResource(const QString &Code)
{
    for (const TKxLanguage &language : KxLanguages) {
        if (Code == QLatin1String(language.Code))
            return QLatin1String(language.Flag);
    }
    return QStringLiteral("LangEN");
}

bool TKxLang::IsLanguage(const QString &Code)
{
    for (const TKxLanguage &language : KxLanguages) {
        if (Code == QLatin1String(language.Code))
            return true;
    }
    return false;
}

QMenu *TKxLang::CreateMenu(QWidget *Parent)
{
    auto *menu = new QMenu(Parent);
    for (const TKxLanguage &language : KxLanguages) {
        const QString code = QLatin1String(language.Code);
        QAction *action = menu->addAction(QIcon(ResourcePicture(QLatin1String(language.Flag))),
                                          QString::fromUtf8(language.OwnName));
        action->setObjectName(QStringLiteral("Lang_") + code);
        action->setCheckable(true);
        // Exact match only: an empty or unknown FLang leaves every action unchecked.
        action->setChecked(code == FLang);
        // The code is captured by value, so each action keeps its own.
        connect(action, &QAction::triggered, this, [this, code] { emit LangChosen(code); });
    }
    return menu;
}
