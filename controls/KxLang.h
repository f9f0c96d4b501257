#pragma once

#include <QObject>
#include <QStringList>

// The language setting of the main window and the catalogue of the program's own resources.
// The interface is English only: the language code and folder are kept and not used.
//
// The catalogue lists the Qt resource tree (":/"), which has folders where other systems have
// resource types: one line per folder that holds files, its path below the root ("pictures";
// "/" for the root itself), then one line per file of that folder, two blanks and the file
// name ("  LangEN.png"). Folders and files are in name order. Qt's own resources (the
// "qt-project.org" and "qpdf" folders) are not the program's and are left out.
class TKxLang : public QObject {
    Q_OBJECT
public:
    explicit TKxLang(QObject *parent = nullptr);

    QString Lang() const { return FLang; }
    void SetLang(const QString &Lang) { FLang = Lang; }
    QString LangFolder() const { return FLangFolder; }
    void SetLangFolder(const QString &Folder) { FLangFolder = Folder; }

    const QStringList &Catalogue() const { return FCatalogue; }
    bool CatalogueFailed() const { return FCatalogueFailed; }

    // The catalogue of the resource tree under Root; false when Root cannot be listed.
    static bool BuildCatalogue(const QString &Root, QStringList &Catalogue);

private:
    QString FLang;
    QString FLangFolder;
    QStringList FCatalogue;
    bool FCatalogueFailed = false;
};
