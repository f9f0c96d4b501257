// Positions in the user's form: the settings' choice, the status bar and the copied text
// following it in the real window, and positions typed into the search box.
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxImage.h"
#include "KxListBox.h"
#include "KxStyledWidgets.h"
#include "LoadConfig.h"
#include "LoopbackServer.h"
#include "MapContextMenu.h"
#include "MapVectorLayer.h"
#include "MessageCapture.h"
#include "SettingsHook.h"
#include "TileLoading.h"
#include "dialogs/FrmSettings.h"
#include "dialogs/PositionFormatChoice.h"
#include "panels/SearchPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <atomic>

namespace {

class PositionFormats : public ::testing::Test {
protected:
    // Settings and the shared config go back to their defaults before the window is built, so no
    // choice saved by an earlier test is present when it starts, and the window works offline. The
    // window's Settings is replaced by a TSettingsHook, and the assertion stops the test if the
    // window is never exposed.
    void SetUp() override
    {
        ClearSettings();
        AppConfig() = TAppConfig();
        OnlineMode = false;
        window = std::make_unique<TFrmMain>(&Secrets);
        window->Settings = std::make_unique<TSettingsHook>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window is destroyed before the settings are cleared, so anything written while it
        // closes is cleared as well. OnlineMode goes back to true after each test.
        window.reset();
        ClearSettings();
        AppConfig() = TAppConfig();
        OnlineMode = true;
    }

    // The choice made and saved in the settings dialog, as a user makes it.
    void Choose(TPositionSystem System, const QString &Code = {})
    {
        TSettingsHook hook;
        TFrmSettings dialog(*window->KxDisplayMaps, Secrets, hook);
        dialog.FormShow();
        // The combo index is the enum value cast to int, so the order of TPositionSystem must
        // match the order of the combo's items.
        dialog.PositionFormat->CmbPositionFormat->setCurrentIndex(static_cast<int>(System));
        dialog.PositionFormat->EdtPositionEpsg->setText(Code);
        // Saving through the button's handler stores the choice the same way a click would.
        dialog.BtnSaveClick();
    }

    // What the status bar shows with the pointer over Bratislava, and what the map menu
    // offers and copies there.
    QStringList Shown()
    {
        TFrmMain &w = *window;
        // Coordinates are given longitude first: 17.1077 is the longitude and 48.1486 the
        // latitude. MapMouseMove reads MouseMoveLatLon to fill the status labels.
        w.KxDisplayMaps->MouseMoveLatLon = {17.1077f, 48.1486f};
        w.MapMouseMove();
        w.KxDisplayMaps->MouseLatLon = {17.1077f, 48.1486f};
        // The popup is prepared first so the menu item carries the position text; triggering it
        // then copies that position to the clipboard.
        w.MapMenu->PmnMapPopup();
        w.MapMenu->MniCurrLatLon->trigger();
        // The list is always the latitude label, the longitude label, the menu item's text and the
        // clipboard, in that order.
        return {w.LblStatusPositionLat->text(), w.LblStatusPositionLon->text(), w.MapMenu->MniCurrLatLon->text(),
                QGuiApplication::clipboard()->text()};
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
};

TEST_F(PositionFormats, TheSettingChangesTheStatusBarAndTheCopiedText)
{
    EXPECT_EQ(Shown(), (QStringList{"48.1486", "17.1077", "Copy 48.1486 17.1077", "48.1486 17.1077"}))
        << "the decimal form stays the default";
    // In the UTM and MGRS cases the whole position goes into the first label, and the longitude
    // label is empty.
    const struct {
        TPositionSystem System;
        const char *Code;
        QStringList Expected;
    } cases[] = {
        {TPositionSystem::Dms, "",
         {"48°08'55.0\"N", "17°06'27.7\"E", "Copy 48°08'55.0\"N 17°06'27.7\"E", "48°08'55.0\"N 17°06'27.7\"E"}},
        {TPositionSystem::Utm, "",
         {"UTM 33U 656769 5334965", "", "Copy UTM 33U 656769 5334965", "UTM 33U 656769 5334965"}},
        {TPositionSystem::Mgrs, "",
         {"MGRS 33UXP5676934965", "", "Copy MGRS 33UXP5676934965", "MGRS 33UXP5676934965"}},
        {TPositionSystem::Degrees, "", {"48.1486", "17.1077", "Copy 48.1486 17.1077", "48.1486 17.1077"}},
    };
    // Each choice is saved over the one before. The Degrees case comes last and shows that going
    // back gives the decimal form again.
    for (const auto &c : cases) {
        Choose(c.System, QString::fromLatin1(c.Code));
        EXPECT_EQ(Shown(), c.Expected) << qPrintable(c.Expected.front());
    }
    Choose(TPositionSystem::Projected, QStringLiteral("5514"));
    // A projected choice is stored as "EPSG:" followed by the code.
    EXPECT_EQ(QSettings().value(QStringLiteral("Display/PositionFormat")).toString(), QStringLiteral("EPSG:5514"));
    const QStringList krovak = Shown();
    // Only the start of the projected text is checked. Entry 0 is the latitude label and entry 3
    // the clipboard, which must hold the same text.
    EXPECT_TRUE(krovak[0].startsWith(QLatin1String("EPSG:5514 -5"))) << qPrintable(krovak[0]);
    EXPECT_EQ(krovak[3], krovak[0]);
    // The window shows the text, and a wide one keeps clear of the zoom label.
    EXPECT_LT(window->LblStatusPositionLat->geometry().right(), window->LblStatusPositionZoom->x());
}

TEST_F(PositionFormats, TheDialogNamesTheSystemOfACodeAndRefusesOthers)
{
    TSettingsHook hook;
    TFrmSettings dialog(*window->KxDisplayMaps, Secrets, hook);
    dialog.FormShow();
    TPositionFormatChoice &choice = *dialog.PositionFormat;
    // With cleared settings the dialog opens on the first item.
    EXPECT_EQ(choice.CmbPositionFormat->currentIndex(), 0);
    choice.CmbPositionFormat->setCurrentIndex(static_cast<int>(TPositionSystem::Projected));
    choice.EdtPositionEpsg->setText(QStringLiteral("27700"));
    // The label names the system as soon as the code is typed, before anything is saved.
    EXPECT_EQ(choice.LblPositionSystem->text(), QStringLiteral("OSGB36 / British National Grid"));
    // An unknown number, 4326 and a non-numeric code are each refused. Every save must show
    // exactly one message starting "EPSG code " and write no setting.
    for (const char *code : {"999999", "4326", "x"}) {
        choice.EdtPositionEpsg->setText(QString::fromLatin1(code));
        MessageCapture messages;
        dialog.BtnSaveClick();
        ASSERT_EQ(messages.Messages.size(), 1) << code;
        EXPECT_TRUE(messages.Messages[0].startsWith(QLatin1String("EPSG code "))) << qPrintable(messages.Messages[0]);
        EXPECT_FALSE(QSettings().contains(QStringLiteral("Display/PositionFormat"))) << code << ": nothing saved";
    }
    // After the last code, "x", the label reads "Unknown code".
    EXPECT_EQ(choice.LblPositionSystem->text(), QStringLiteral("Unknown code"));
}

TEST_F(PositionFormats, TypedPositionsGoThereWithoutAskingAnyService)
{
    TFrmMain &w = *window;
    LoopbackServer server;
    std::atomic<int> asked = 0;
    // The handler counts every GET request on any path and answers each with an empty JSON list.
    server.Server().Get(".*", [&](const httplib::Request &, httplib::Response &res) {
        ++asked;
        res.set_content("[]", "application/json");
    });
    server.Start();
    // Both search hosts point at the loopback server, so any request the search box sends is
    // counted in asked.
    AppConfig().Hosts.NominatimSearch = AppConfig().Hosts.ProjectSearch = QString::fromStdString(server.Url(""));
    w.PanelSearch->Requests().MinInterval = std::chrono::milliseconds(0);
    auto search = [&w](const QString &Text) {
        w.EdtSearch->setText(Text);
        QTest::keyClick(w.EdtSearch, Qt::Key_Return);
    };

    // These are three forms of the same Bratislava point: degrees, minutes and seconds, then UTM
    // and MGRS without their prefixes.
    for (const QString &typed : {QStringLiteral("48°08'55\"N 17°06'28\"E"), QStringLiteral("33U 656769 5334965"),
                                 QStringLiteral("33UXP5676934965")}) {
        search(typed);
        // Busy is already false right after Return, so the typed position was handled without
        // sending a request.
        EXPECT_FALSE(w.PanelSearch->Requests().Busy()) << qPrintable(typed);
        // Each search leaves exactly one marker, named with the text as typed.
        ASSERT_EQ(w.LayerPlaces->MapMarkers.size(), 1u) << qPrintable(typed);
        EXPECT_EQ(w.LayerPlaces->MapMarkers[0]->Name, typed);
        EXPECT_NEAR(w.LayerPlaces->MapMarkers[0]->LonLat.Y, 48.1486, 1e-4) << qPrintable(typed);
        EXPECT_NEAR(w.KxDisplayMaps->CurrLon, 17.1077, 1e-3) << qPrintable(typed);
        EXPECT_TRUE(w.PanelSearch->isVisible());
        EXPECT_EQ(w.PanelSearch->ItemTexts(), QStringList{typed});
        EXPECT_FALSE(w.RctMessageBox->isVisible());
    }

    // A latitude of 95 is out of range. The message box reports it, and the marker from the MGRS
    // search stays.
    search(QStringLiteral("95 17"));
    EXPECT_TRUE(w.RctMessageBox->isVisible());
    EXPECT_EQ(w.LblMessageBox->text(), QStringLiteral("95 17 is not a position on the globe: a value is out of range."));
    EXPECT_EQ(w.LayerPlaces->MapMarkers.size(), 1u) << "the last position stays";
    EXPECT_FALSE(w.PanelSearch->Requests().Busy());
    EXPECT_EQ(asked, 0);

    // Text that is not a position goes to the service, and this is the only request counted.
    search(QStringLiteral("Bratislava"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !w.PanelSearch->Requests().Busy(); }));
    EXPECT_EQ(asked, 1) << "anything else is a place to search for";
}

} // namespace
