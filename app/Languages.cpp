#include "Languages.h"

#include "InstallPaths.h"

#include "ConfigStore.h"
#include "KxLang.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMutex>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>

namespace {

// The program's translator. Besides answering from the language's catalogue, it remembers
// for every text it handed out which source it came from, so a change of language can
// re-set the texts that widgets were given once, at creation, without each widget knowing.
// Texts filled with arguments are not remembered: their owners set them anew when they change.
class TRecordingTranslator : public QTranslator {
public:
    struct TSource {
        QByteArray Context;
        QByteArray Text;
        QByteArray Disambiguation;
        int N = -1;
    };

    bool Load(const QString &Code)
    {
        FHasCatalogue = false;
        if (Code == QLatin1String("en"))
            return true;
        const QString name = QStringLiteral("torvix_") + Code;
        FHasCatalogue = FCatalogue.load(name, TranslationsFolder()) ||
                        FCatalogue.load(name, QStringLiteral(":/i18n"));
        return FHasCatalogue;
    }

    // Empty when the catalogue has no translation: Qt's own translator may have one, else
    // the source stands.
    QString translate(const char *Context, const char *Source, const char *Disambiguation, int N) const override
    {
        if (!Source || !*Source)
            return {};
        const QString text = FHasCatalogue ? FCatalogue.translate(Context, Source, Disambiguation, N) : QString();
        const QString shown = text.isEmpty() ? QString::fromUtf8(Source) : text;
        // tr() may run on any thread, and several at once.
        const QMutexLocker lock(&FMutex);
        if (!FSources.contains(shown))
            FSources.insert(shown, {Context, Source, Disambiguation, N});
        return text;
    }

    bool isEmpty() const override { return false; }

    // The same text in the language now in use; empty when Text never came from a translation.
    QString Again(const QString &Text) const
    {
        TSource source;
        {
            const QMutexLocker lock(&FMutex);
            const auto found = FSources.constFind(Text);
            if (found == FSources.cend())
                return {};
            source = *found;
        }
        return QCoreApplication::translate(source.Context.constData(), source.Text.constData(),
                                           source.Disambiguation.isEmpty() ? nullptr : source.Disambiguation.constData(),
                                           source.N);
    }

private:
    QTranslator FCatalogue;
    bool FHasCatalogue = false;
    mutable QMutex FMutex;
    mutable QHash<QString, TSource> FSources;
};

TRecordingTranslator &ProgramTranslator()
{
    static auto *translator = new TRecordingTranslator; // lives as long as the application
    return *translator;
}

QTranslator &QtTranslator()
{
    static auto *translator = new QTranslator;
    return *translator;
}

QString Language = QStringLiteral("en");

void Reset(const QString &Text, const std::function<void(const QString &)> &Set)
{
    if (Text.isEmpty())
        return;
    const QString again = ProgramTranslator().Again(Text);
    if (!again.isEmpty() && again != Text)
        Set(again);
}

void RetranslateAction(QAction *Action)
{
    Reset(Action->text(), [Action](const QString &t) { Action->setText(t); });
    Reset(Action->toolTip(), [Action](const QString &t) { Action->setToolTip(t); });
    if (QMenu *menu = Action->menu())
        Reset(menu->title(), [menu](const QString &t) { menu->setTitle(t); });
}

void RetranslateWidget(QWidget *W)
{
    Reset(W->windowTitle(), [W](const QString &t) { W->setWindowTitle(t); });
    Reset(W->toolTip(), [W](const QString &t) { W->setToolTip(t); });
    if (auto *label = qobject_cast<QLabel *>(W))
        Reset(label->text(), [label](const QString &t) { label->setText(t); });
    else if (auto *button = qobject_cast<QAbstractButton *>(W))
        Reset(button->text(), [button](const QString &t) { button->setText(t); });
    else if (auto *group = qobject_cast<QGroupBox *>(W))
        Reset(group->title(), [group](const QString &t) { group->setTitle(t); });
    else if (auto *edit = qobject_cast<QLineEdit *>(W))
        Reset(edit->placeholderText(), [edit](const QString &t) { edit->setPlaceholderText(t); });
    else if (auto *text = qobject_cast<QPlainTextEdit *>(W))
        Reset(text->toPlainText(), [text](const QString &t) { text->setPlainText(t); });
    else if (auto *menu = qobject_cast<QMenu *>(W))
        Reset(menu->title(), [menu](const QString &t) { menu->setTitle(t); });
    else if (auto *tabs = qobject_cast<QTabWidget *>(W)) {
        for (int i = 0; i < tabs->count(); ++i)
            Reset(tabs->tabText(i), [tabs, i](const QString &t) { tabs->setTabText(i, t); });
    } else if (auto *combo = qobject_cast<QComboBox *>(W)) {
        for (int i = 0; i < combo->count(); ++i)
            Reset(combo->itemText(i), [combo, i](const QString &t) { combo->setItemText(i, t); });
    } else if (auto *tree = qobject_cast<QTreeWidget *>(W)) {
        QTreeWidgetItem *header = tree->headerItem();
        for (int i = 0; header && i < header->columnCount(); ++i)
            Reset(header->text(i), [header, i](const QString &t) { header->setText(i, t); });
    } else if (auto *table = qobject_cast<QTableWidget *>(W)) {
        for (int i = 0; i < table->columnCount(); ++i) {
            if (QTableWidgetItem *item = table->horizontalHeaderItem(i))
                Reset(item->text(), [item](const QString &t) { item->setText(t); });
        }
    }
    for (QAction *action : W->actions())
        RetranslateAction(action);
}

} // namespace

QString SystemLanguage()
{
    // The default locale is C (numbers in files); the user's language is the system's.
    return LanguageOfLocales(QLocale::system().uiLanguages());
}

QString LanguageOfLocales(const QStringList &UiLanguages)
{
    for (const QString &name : UiLanguages) {
        const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (TKxLang::IsLanguage(code))
            return code;
    }
    return QStringLiteral("en");
}

QString StoredLanguage(const TConfigStore &Config)
{
    const QString stored = Config.ReadString(QStringLiteral("Options"), QStringLiteral("Lang"), QString());
    return TKxLang::IsLanguage(stored) ? stored : SystemLanguage();
}

void StoreLanguage(TConfigStore &Config, const QString &Code)
{
    Config.WriteString(QStringLiteral("Options"), QStringLiteral("Lang"), Code);
}

QString CurrentLanguage() { return Language; }

bool ApplyLanguage(const QString &Code)
{
    TRecordingTranslator &program = ProgramTranslator();
    const QString code = TKxLang::IsLanguage(Code) ? Code : QStringLiteral("en");
    QCoreApplication::removeTranslator(&QtTranslator());
    const bool loaded = program.Load(code);
    Language = loaded ? code : QStringLiteral("en");
    if (!loaded)
        program.Load(Language);
    // Qt's own texts (file dialogs, message box buttons); missing ones leave them English.
    if (Language != QLatin1String("en") &&
        QtTranslator().load(QStringLiteral("qtbase_") + Language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&QtTranslator());
    // Installed first, asked first: the program's texts come from its own catalogue.
    QCoreApplication::removeTranslator(&program);
    QCoreApplication::installTranslator(&program);
    for (QWidget *widget : QApplication::allWidgets())
        RetranslateWidget(widget);
    return loaded;
}
