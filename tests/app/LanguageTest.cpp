// The interface's language: chosen at the first start from the system's, stored, shown by
// the flag, and switched from the flag's menu in an open window, its panels and dialogs.
#include "AppTestSupport.h"
#include "ConfigStore.h"
#include "FrmMain.h"
#include "KxBitmapSpeedButton.h"
#include "KxClickableLabel.h"
#include "KxImage.h"
#include "KxLang.h"
#include "Languages.h"
#include "dialogs/FrmAbout.h"
#include "panels/LayersPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// What a user sees of each language: the top bar's layers button, the search box, the layers
// panel's opacity label and the about dialog's title.
struct TLanguageTexts {
    // Code is the two-letter code compared with KxLang->Lang() and stored in settings. Flag is the
    // resource name the flag image is expected to load. The other four are the expected UTF-8
    // texts, which ExpectTexts decodes with fromUtf8.
    const char *Code;
    const char *Flag;
    const char *Layers;
    const char *Search;
    const char *Opacity;
    const char *About;
};

// Rows follow the language codes in order (cs, de, en, ru, sk, uk). The tests pick rows by
// position, with [0] for English, [2] for German and [3] for Russian, so a new row must keep those
// positions.
const TLanguageTexts Languages[] = {
    {"en", "LangEN", "Layers", "Search city, street, object", "Tile layers opacity", "About"},
    {"cs", "LangCZ", "Vrstvy", "Hledat město, ulici, objekt", "Krytí dlaždic", "O programu"},
    {"de", "LangDE", "Ebenen", "Stadt, Straße, Objekt suchen", "Kachel-Deckkraft", "Über"},
    {"ru", "LangRU", "Слои", "Искать город, улицу, объект", "Непрозрачность", "О программе"},
    {"sk", "LangSK", "Vrstvy", "Hľadať mesto, ulicu, objekt", "Krytie dlaždíc", "O programe"},
    {"uk", "LangUA", "Шари", "Шукати місто, вулицю, об'єкт", "Непрозорість", "Про програму"},
};

class Language : public ::testing::Test {
protected:
    // Settings are cleared before each test, so a language stored by an earlier test cannot decide
    // which language this one starts in.
    void SetUp() override { ClearSettings(); }
    // The translator is the application's: the next test starts in English again.
    void TearDown() override
    {
        window.reset();
        ApplyLanguage(QStringLiteral("en"));
    }

    // Open replaces any earlier window. It gives the new window a TSettingsHook as its Settings
    // before it is shown, and the about dialogs are later built from that same *w.Settings.
    TFrmMain &Open()
    {
        window = std::make_unique<TFrmMain>(&Secrets);
        window->Settings = std::make_unique<TSettingsHook>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // Checks one language everywhere at once: the code, the flag, a top-bar button, the search
    // placeholder, a panel label and the given about dialog. SCOPED_TRACE tags each failure with
    // the language code.
    static void ExpectTexts(TFrmMain &w, TFrmAbout &About, const TLanguageTexts &Expected)
    {
        SCOPED_TRACE(Expected.Code);
        EXPECT_EQ(w.KxLang->Lang(), QLatin1String(Expected.Code));
        EXPECT_EQ(w.ImgLang->BitmapFromResource(), QLatin1String(Expected.Flag));
        EXPECT_EQ(w.BtnLayers->text(), QString::fromUtf8(Expected.Layers));
        EXPECT_EQ(w.EdtSearch->placeholderText(), QString::fromUtf8(Expected.Search));
        EXPECT_EQ(w.PanelLayers->LblLayersOpacity->text(), QString::fromUtf8(Expected.Opacity));
        EXPECT_EQ(About.windowTitle(), QString::fromUtf8(Expected.About));
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
};

TEST_F(Language, TheWindowStartsInTheStoredLanguageInItsTopBarPanelsAndDialogs)
{
    // For each language, a clean start with only that code stored must come up fully translated.
    // This covers the panel, which is made visible by a click, and a dialog built afterwards.
    for (const TLanguageTexts &language : Languages) {
        ClearSettings();
        TConfigStore config;
        StoreLanguage(config, QLatin1String(language.Code));
        // The stored code is synced before the window is built, so the window's own reading of the
        // settings at startup finds it.
        config.Sync();
        TFrmMain &w = Open();
        w.BtnLayers->click();
        ASSERT_TRUE(w.PanelLayers->isVisible());
        TFrmAbout about(*w.Settings);
        ExpectTexts(w, about, language);
        // Each window is destroyed inside the loop, before the next iteration clears the settings
        // and stores another code.
        window.reset();
    }
}

TEST_F(Language, AChoiceFromTheFlagsMenuRetranslatesTheOpenWindowAndIsStored)
{
    TFrmMain &w = Open();
    // Settings were cleared and the test system is English (the first-start case expects "en"), so
    // everything starts in English. The temporary dialog here is gone at the end of the statement.
    ExpectTexts(w, *std::make_unique<TFrmAbout>(*w.Settings, &w), Languages[0]);
    w.BtnLayers->click();
    // This dialog is parented to the window, which owns and deletes it. It stays open so that a
    // switch of language must retranslate it live, not only at construction.
    auto *about = new TFrmAbout(*w.Settings, &w); // open while the language changes
    about->show();
    // The English credits are kept for comparison: they must change in German and come back
    // exactly the same in English.
    const QString englishCredits = about->findChild<QPlainTextEdit *>()->toPlainText();

    QTest::mouseClick(w.ImgLang, Qt::LeftButton);
    // qobject_cast yields null when no popup is active or the popup is not a QMenu, hence the
    // ASSERT.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (QAction *action : menu->actions())
        names << action->text();
    // Each language is named in itself. The list follows the code order cs, de, en, ru, sk, uk,
    // not the alphabetical order of the names.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Čeština"), QStringLiteral("Deutsch"), QStringLiteral("English"),
                                  QStringLiteral("Русский"), QStringLiteral("Slovenčina"), QStringLiteral("Українська")}));
    // Actions are named "Lang_" plus the code. The current language's action is checked.
    QAction *english = menu->findChild<QAction *>(QStringLiteral("Lang_en"));
    ASSERT_NE(english, nullptr);
    EXPECT_TRUE(english->isChecked());
    for (QAction *action : menu->actions())
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();

    // German is Languages[2]. The choice must also be written under Options/Lang, and a fresh
    // TConfigStore reads it back.
    menu->findChild<QAction *>(QStringLiteral("Lang_de"))->trigger();
    menu->close();
    ExpectTexts(w, *about, Languages[2]);
    EXPECT_NE(about->findChild<QPlainTextEdit *>()->toPlainText(), englishCredits);
    EXPECT_EQ(TConfigStore().ReadString(QStringLiteral("Options"), QStringLiteral("Lang"), {}), QStringLiteral("de"));
    // Qt's own buttons and dialogs follow through Qt's translations.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    // Numbers written to files, URLs and the clipboard keep their decimal point in any language.
    EXPECT_EQ(QLocale().toString(1.5), QStringLiteral("1.5"));
    // Both Qt's default locale and C formatting are checked, since either path could produce the
    // numbers that are written out.
    EXPECT_EQ(QString::asprintf("%.1f", 1.5), QStringLiteral("1.5"));

    // ChooseLanguage is the same switch without the menu. Going through Russian and back to
    // English must restore the very same credits text.
    w.ChooseLanguage(QStringLiteral("ru"));
    ExpectTexts(w, *about, Languages[3]);
    w.ChooseLanguage(QStringLiteral("en"));
    ExpectTexts(w, *about, Languages[0]);
    EXPECT_EQ(about->findChild<QPlainTextEdit *>()->toPlainText(), englishCredits);
}

TEST_F(Language, TheFirstStartTakesTheSystemsLanguageWhenItIsOneOfOurs)
{
    const struct {
        QStringList Locales;
        const char *Language;
    } cases[] = {
        {{QStringLiteral("sk-SK")}, "sk"},
        {{QStringLiteral("cs_CZ")}, "cs"},
        {{QStringLiteral("uk-UA")}, "uk"},
        {{QStringLiteral("fr-FR"), QStringLiteral("de-AT")}, "de"},
        {{QStringLiteral("fr-FR")}, "en"},
        {{QStringLiteral("C")}, "en"},
        {{}, "en"},
    };
    // The first supported language in the list wins, whether the locale uses '-' or '_'. For
    // example, fr-FR then de-AT gives "de". An unsupported list, "C" or an empty list falls back
    // to "en".
    for (const auto &c : cases)
        EXPECT_EQ(LanguageOfLocales(c.Locales), QLatin1String(c.Language)) << c.Locales.join(u',').toStdString();

    // Nothing stored, or something that is none of ours: the system's language (English here).
    TConfigStore config;
    // With nothing stored, or with an unknown code such as "xx", StoredLanguage falls back to the
    // system's language. A known code is returned as it was stored.
    EXPECT_EQ(StoredLanguage(config), QStringLiteral("en"));
    StoreLanguage(config, QStringLiteral("xx"));
    EXPECT_EQ(StoredLanguage(config), QStringLiteral("en"));
    StoreLanguage(config, QStringLiteral("uk"));
    EXPECT_EQ(StoredLanguage(config), QStringLiteral("uk"));
}

} // namespace
