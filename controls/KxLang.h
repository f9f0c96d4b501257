#pragma once

#include <QObject>
#include <QStringList>

class QMenu;
class QWidget;

// One of the interface's languages: its code, its name in itself and its flag picture.
struct TKxLanguage {
    const char *Code;
    const char *OwnName;
    const char *Flag;
};

inline constexpr TKxLanguage KxLanguages[] = {
    {"cs", "\u010Ce\u0161tina", "LangCZ"},
    {"de", "Deutsch", "LangDE"},
    {"en", "English", "LangEN"},
    {"ru", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439", "LangRU"},
    {"sk", "Sloven\u010Dina", "LangSK"},
    {"uk", "\u0423\u043A\u0440\u0430\u0457\u043D\u0441\u044C\u043A\u0430", "LangUA"},
};

// The language setting of the main window and the catalogue of the program's own resources.
// The code names one of KxLanguages; the window's flag shows it and opens the menu of them.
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
    // The flag picture of a language code; English's for a code that is none of ours.
    static QString FlagResource(const QString &Code);
    static bool IsLanguage(const QString &Code);
    // The six languages with their flags and own names, the current one checked; choosing
    // one sends LangChosen with its code.
    QMenu *CreateMenu(QWidget *Parent);
    QString LangFolder() const { return FLangFolder; }
    void SetLangFolder(const QString &Folder) { FLangFolder = Folder; }

    const QStringList &Catalogue() const { return FCatalogue; }
    bool CatalogueFailed() const { return FCatalogueFailed; }

    // The catalogue of the resource tree under Root; false when Root cannot be listed.
    static bool BuildCatalogue(const QString &Root, QStringList &Catalogue);

signals:
    void LangChosen(const QString &Code);

private:
    QString FLang;
    QString FLangFolder;
    QStringList FCatalogue;
    bool FCatalogueFailed = false;
};
