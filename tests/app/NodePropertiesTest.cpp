// The node properties dialog: the exact texts of elevation and time, saving and cancelling
// a new name, and the double click on a marker of the main window's map that opens it.
#include "AppTestSupport.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxFormatGpx.h"
#include "KxStyledWidgets.h"
#include "MapVectorLayer.h"
#include "TileLoading.h"
#include "dialogs/FrmMapObjectInfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// A value the marker does not have (0) shows nothing, not "0" or the first day of the epoch.
TEST(NodeProperties, ElevationAndTimeShowInTheirExactFormsAndNothingWhenMissing)
{
    const struct {
        float Ele;
        const char *Text;
    } elevations[] = {{523.4f, "523.400024414063"}, {0.0f, ""}, {1000.0f, "1000"}, {-12.5f, "-12.5"}};
    for (const auto &c : elevations)
        EXPECT_EQ(TFrmMapObjectInfo::ElevationText(c.Ele), QLatin1String(c.Text)) << c.Text;

    // Time 0 shows nothing. A set time shows without its "Z", and the leap day 29 February 2000
    // stays as given.
    const struct {
        double Time;
        const char *Text;
    } times[] = {
        {0, ""},
        {TKxFormatGpx::IsoTextToDateTime("2013-05-12T10:20:30Z"), "2013-05-12T10:20:30"},
        {TKxFormatGpx::IsoTextToDateTime("2000-02-29T23:59:59Z"), "2000-02-29T23:59:59"},
    };
    for (const auto &c : times)
        EXPECT_EQ(TFrmMapObjectInfo::TimeText(c.Time), QLatin1String(c.Text)) << c.Text;
}

// A map whose layer "hike" holds one named marker with an elevation and no time; the dialog refers
// to the marker through the map's layers.
class NodeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("hike"));
        // AddMarker returns the new marker's index in MapMarkers, which is used to reach its
        // record.
        marker = layer->MapMarkers[static_cast<std::size_t>(layer->AddMarker(19.1f, 48.7f))].get();
        marker->Name = QStringLiteral("Chata");
        marker->Ele = 523.4f;
        marker->Time = 0;
        // The layer starts out unmodified, so the tests can see whether saving in the dialog marks
        // it.
        layer->MarkSaved();
        dialog.Marker = TMarkerRef(map.Layers, *marker);
    }

    // Runs the dialog modally; Act works on it once it shows.
    int Run(const std::function<void()> &Act)
    {
        bool acted = false;
        QTimer::singleShot(0, &dialog, [&] {
            acted = true;
            Act();
        });
        const int result = dialog.exec();
        EXPECT_TRUE(acted);
        return result;
    }

    TKxDisplayMaps map;
    TMapVectorLayer *layer = nullptr;
    TMapMarkerRecord *marker = nullptr;
    // Members are destroyed in reverse order, so the dialog goes before the map whose layers its
    // marker reference points into.
    TFrmMapObjectInfo dialog;
};

TEST_F(NodeDialog, ShowsTheMarkerWithOnlyTheNameEditable)
{
    Run([&] {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Node properties"));
        EXPECT_EQ(dialog.size(), QSize(328, 159));
        EXPECT_EQ(dialog.EdtNodeName->text(), QStringLiteral("Chata"));
        // The name is selected on opening, so typing replaces it, as the Enter test relies on.
        EXPECT_EQ(dialog.EdtNodeName->selectedText(), QStringLiteral("Chata"));
        EXPECT_EQ(dialog.focusWidget(), dialog.EdtNodeName);
        EXPECT_EQ(dialog.EdtNodeEle->text(), QStringLiteral("523.400024414063"));
        EXPECT_EQ(dialog.EdtNodeTime->text(), QString()) << "the marker has no time";
        EXPECT_FALSE(dialog.EdtNodeEle->isEnabled());
        EXPECT_FALSE(dialog.EdtNodeTime->isEnabled());
        EXPECT_EQ(dialog.BtnOK->text(), QStringLiteral("Save"));
        EXPECT_TRUE(dialog.BtnOK->isDefault());
        EXPECT_EQ(dialog.BtnCancel->text(), QStringLiteral("Cancel"));
        dialog.BtnCancel->click();
    });
}

TEST_F(NodeDialog, EnterSavesTheNameAndMarksTheLayerEdited)
{
    // The version is read before the dialog runs, so that saving can be shown to raise it.
    const std::uint64_t version = layer->ContentVersion();
    const int result = Run([&] {
        QTest::keyClicks(dialog.EdtNodeName, QStringLiteral("Chata pod Rysmi")); // replaces the selection
        // Return activates Save, the default button, which accepts the dialog.
        QTest::keyClick(dialog.EdtNodeName, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(marker->Name, QStringLiteral("Chata pod Rysmi"));
    EXPECT_TRUE(layer->Modified());
    EXPECT_GT(layer->ContentVersion(), version) << "the layers' picture is painted anew";
}

TEST_F(NodeDialog, CancelAndAnUnchangedSaveLeaveTheMarkerAsItWas)
{
    int result = Run([&] {
        dialog.EdtNodeName->setText(QStringLiteral("Other"));
        dialog.BtnCancel->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(marker->Name, QStringLiteral("Chata"));
    EXPECT_FALSE(layer->Modified());

    // The edit of the cancelled opening does not survive to the next.
    result = Run([&] {
        EXPECT_EQ(dialog.EdtNodeName->text(), QStringLiteral("Chata"));
        // Saving a name equal to the old one leaves the layer unmodified.
        dialog.BtnOK->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(marker->Name, QStringLiteral("Chata"));
    EXPECT_FALSE(layer->Modified());
}

TEST(NodePropertiesOnTheMap, ADoubleClickOnAMarkerOpensTheDialogAndSavingRenamesIt)
{
    ClearSettings();
    OnlineMode = false; // no tile server is reached
    MemorySecretStore secrets;
    TFrmMain window(&secrets);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TKxDisplayMaps &map = *window.KxDisplayMaps;
    TMapVectorLayer &custom = *window.LayerCustom;

    const QPointF at(300, 250);
    TPointF lonLat;
    // The marker is placed at the position under pixel "at", so the clicks sent there land on it.
    map.ViewTransform().PxToLonLat(at.x(), at.y(), lonLat);
    TMapMarkerRecord &marker = *custom.MapMarkers[static_cast<std::size_t>(custom.AddMarker(lonLat.X, lonLat.Y))];
    marker.Name = QStringLiteral("Studnička");
    marker.Ele = 523.4f;
    custom.MarkSaved();
    (void)map.grab(); // the paint finds the marker's click zone

    // A move carries no button; a press, release or double click carries the left button. buttons
    // is the set still held: none after a release.
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, map.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(&map, &event);
    };
    bool shown = false;
    // This runs inside the modal loop of the dialog that the double click opens. If no dialog
    // opened, it would not run before the checks, and shown would stay false.
    QTimer::singleShot(0, &window, [&] {
        ASSERT_NE(window.FrmMapObjectInfo, nullptr);
        TFrmMapObjectInfo &dialog = *window.FrmMapObjectInfo;
        shown = dialog.isVisible();
        EXPECT_EQ(dialog.EdtNodeName->text(), QStringLiteral("Studnička"));
        EXPECT_EQ(dialog.EdtNodeEle->text(), QStringLiteral("523.400024414063"));
        dialog.EdtNodeName->setText(QStringLiteral("Prameň"));
        dialog.BtnOK->click();
    });
    // Move, press, release, double click and release, in the order of a real double click.
    send(QEvent::MouseMove, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);

    EXPECT_TRUE(shown);
    EXPECT_EQ(marker.Name, QStringLiteral("Prameň"));
    EXPECT_TRUE(custom.Modified());
    // The window keeps the dialog after it closes but clears its marker.
    EXPECT_EQ(window.FrmMapObjectInfo->Marker.Get(), nullptr) << "the kept dialog holds no marker";
    ClearSettings();
    OnlineMode = true;
}

// A search answer clears "Places" while the dialog of one of its markers is open, or the
// marker goes otherwise: Save then writes nowhere, not into freed memory nor into a new
// marker that took the old one's place.
TEST(NodePropertiesOnTheMap, AMarkerFreedWhileTheDialogIsOpenIsNotWritten)
{
    ClearSettings();
    OnlineMode = false;
    MemorySecretStore secrets;
    TFrmMain window(&secrets);
    TMapVectorLayer &places = *window.LayerPlaces;
    auto *own = window.KxDisplayMaps->Layers.AddNew<TMapVectorLayer>(QStringLiteral("own"));
    // Three ways the marker can go while its dialog is open. Deleting the layer comes last,
    // because the cases before it still use that layer.
    const struct {
        const char *Name;
        TMapVectorLayer *Layer;
        std::function<void()> Free;
    } cases[] = {
        {"a search answer", &places,
         [&] {
             // Places is refilled at once, so new markers may take the place of the freed one.
             places.ClearMarkers();
             for (int i = 0; i < 3; ++i)
                 places.AddMarker(19.1f, 48.7f);
         }},
        {"the layer cleared", own, [&] { own->ClearMarkers(); }},
        {"the layer deleted", own, [&] { window.KxDisplayMaps->Layers.Remove(own); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case adds a fresh marker, because the case before freed the last one.
        TMapMarkerRecord *marker = c.Layer->MapMarkers[static_cast<std::size_t>(c.Layer->AddMarker(19.1f, 48.7f))].get();
        marker->Name = QStringLiteral("Old");
        QTimer::singleShot(0, &window, [&] {
            TFrmMapObjectInfo &dialog = *window.FrmMapObjectInfo;
            EXPECT_EQ(dialog.EdtNodeName->text(), QStringLiteral("Old"));
            // The marker is freed while the dialog is open, after its name has been shown and
            // before Save is clicked.
            c.Free();
            dialog.EdtNodeName->setText(QStringLiteral("New"));
            dialog.BtnOK->click();
        });
        // Opens the dialog for the marker and returns once the timer's Save has closed it.
        window.MapChangeNodeProperties(marker);
        // A deleted layer is only looked up here and never read, so the check runs only while the
        // layer is still in the map.
        if (window.KxDisplayMaps->Layers.IndexOf(c.Layer) >= 0) {
            for (const auto &kept : c.Layer->MapMarkers)
                EXPECT_NE(kept->Name, QStringLiteral("New"));
        }
    }
    ClearSettings();
    OnlineMode = true;
}

} // namespace
