// The layers list as the user works with it: rows that follow their layer's edits (counts,
// the unsaved mark, the profile and the distance beside them), the eye, the keys whatever
// menu opened last, and commands whose dialogs are interrupted by answers that rebuild the
// list or free a layer.
#include "AppTestSupport.h"
#include "FrmMain.h"
#include "KxBitmapSpeedButton.h"
#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "KxMapTrackProfile.h"
#include "MapGeometry.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "TileLoading.h"
#include "panels/LayerListItem.h"
#include "panels/LayersPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A GPX file of Waypoints waypoints and a track of Points points with elevations along a
// meridian, Km long.
QByteArray Gpx(double Km, int Points, int Waypoints = 0)
{
    QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n";
    for (int i = 0; i < Waypoints; ++i)
        gpx += QStringLiteral("<wpt lat=\"48.%1\" lon=\"19.1\"><name>W%1</name></wpt>\n").arg(i).toUtf8();
    gpx += "<trk><trkseg>\n";
    const double degrees = Km / GeoDistanceKm(19.0, 48.0, 19.0, 49.0);
    for (int i = 0; i < Points; ++i)
        gpx += QStringLiteral("<trkpt lat=\"%1\" lon=\"19\"><ele>%2</ele></trkpt>\n")
                   .arg(48.0 + degrees * i / (Points - 1), 0, 'f', 9)
                   .arg(300 + 10 * i)
                   .toUtf8();
    return gpx + "</trkseg></trk>\n</gpx>\n";
}

class LayerList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        OnlineMode = false;
        ASSERT_TRUE(Folder.isValid());
        window = std::make_unique<TFrmMain>(&Secrets);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        Panel().AskFilesToOpen = [] { return QStringList(); };
        Panel().AskSaveFile = [this](const QString &Proposed) {
            Proposals << Proposed;
            return SaveTo;
        };
        Panel().AskLayerName = [](const QString &) { return std::nullopt; };
        Panel().AskUnsavedLayer = [this](const TMapVectorLayer &) { return Answer; };
        window->BtnLayers->click();
    }
    void TearDown() override
    {
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    TFraLayers &Panel() { return *window->PanelLayers; }
    TKxDisplayMaps &Map() { return *window->KxDisplayMaps; }
    TKxMapTrackProfile &Chart() { return *window->KxMapTrackProfile; }

    TMapVectorLayer *Open(const QString &Name, const QByteArray &Content)
    {
        const QString path = Folder.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Content);
        file.close();
        Panel().OpenFiles({path});
        for (const auto &layer : Map().Layers)
            if (layer->Name == Name)
                return dynamic_cast<TMapVectorLayer *>(layer.get());
        ADD_FAILURE() << qPrintable(Name) << " did not open";
        return nullptr;
    }
    TLayerListBoxItem *ItemOf(const TMapLayer *Layer)
    {
        for (int i = 0; i < Panel().LsbTracklogs->count(); ++i)
            if (auto *item = static_cast<TLayerListBoxItem *>(Panel().LsbTracklogs->item(i)); &item->Layer() == Layer)
                return item;
        return nullptr;
    }
    QString TextOf(const TMapLayer *Layer)
    {
        const TLayerListBoxItem *item = ItemOf(Layer);
        return item != nullptr ? item->text() : QStringLiteral("<no row>");
    }
    void Select(const TMapLayer *Layer)
    {
        Panel().LsbTracklogs->clearSelection();
        TLayerListBoxItem *item = ItemOf(Layer);
        ASSERT_NE(item, nullptr);
        Panel().LsbTracklogs->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    }
    void PressInList(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        Panel().LsbTracklogs->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Panel().LsbTracklogs->hasFocus(); }, 1000));
        QTest::keyClick(Panel().LsbTracklogs, Key, Modifiers);
    }
    // Changes reach the list once the event that made them is handled.
    static void Settle() { QCoreApplication::processEvents(); }
    QString MessageBarText() const
    {
        return window->RctMessageBox->isVisible() ? window->LblMessageBox->text() : QString();
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
    QTemporaryDir Folder;
    QStringList Proposals;
    QString SaveTo;
    TFraLayers::TUnsavedAnswer Answer = TFraLayers::TUnsavedAnswer::Cancel;
};

TEST_F(LayerList, ARowItsProfileAndItsDistanceFollowTheLayersEditsAndNoOtherRowIsTouched)
{
    TMapVectorLayer *other = Open(QStringLiteral("other.gpx"), Gpx(3, 4));
    TMapVectorLayer *hike = Open(QStringLiteral("hike.gpx"), Gpx(12.34, 5, 1));
    ASSERT_TRUE(hike && other);
    EXPECT_EQ(MessageBarText(), QStringLiteral("Tracklog distance 12.3 km"));
    Select(hike);
    ASSERT_EQ(Chart().ActiveLayout(), hike);
    const TLayerListBoxItem *otherRow = ItemOf(other);
    const QString otherText = TextOf(other);

    // Moving the last point halfway back: the distance and the chart's length follow.
    const float chartKm = Chart().Measures.Right;
    hike->EditableTrack = true;
    TMapVectorRecord &last = *hike->MapVectors.back();
    last.Selected = true;
    hike->MoveSelected(0, (hike->MapVectors[2]->LonLat.Y - last.LonLat.Y) / 2);
    Settle();
    EXPECT_EQ(MessageBarText(), QStringLiteral("Tracklog distance 9.3 km"));
    EXPECT_NEAR(Chart().Measures.Right, chartKm * 0.75, 0.05);

    hike->DeleteSelected();
    Settle();
    EXPECT_EQ(TextOf(hike), QStringLiteral("• hike.gpx (1/4)"));
    hike->AddVector(19.2f, 48.2f, true); // drawn
    hike->AddMarker(19.2f, 48.2f);
    Settle();
    EXPECT_EQ(TextOf(hike), QStringLiteral("• hike.gpx (2/5)"));

    Select(hike);
    Panel().MniLayerClearContentClick();
    Settle();
    EXPECT_EQ(TextOf(hike), QStringLiteral("• hike.gpx (0/0)"));
    EXPECT_EQ(Chart().ActiveLayout(), nullptr) << "no profile of a cleared layer";
    EXPECT_FALSE(Chart().isVisible());
    EXPECT_EQ(MessageBarText(), QString()) << "no distance of a cleared layer";

    // Drawn anew in the selected layer, the track gets its chart back.
    for (int i = 0; i < 5; ++i)
        hike->AddVector(19.0f, 48.0f + 0.01f * static_cast<float>(i), i == 4);
    Settle();
    EXPECT_EQ(Chart().ActiveLayout(), hike);
    EXPECT_TRUE(Chart().isVisible());

    EXPECT_EQ(ItemOf(other), otherRow) << "the list was not rebuilt";
    EXPECT_EQ(TextOf(other), otherText);
}

// The mark goes once the layer is saved; search results and a route are no work to save.
TEST_F(LayerList, LayersWithUnsavedWorkAreMarkedUntilSaved)
{
    TMapVectorLayer *trip = Open(QStringLiteral("trip.gpx"), Gpx(2, 3));
    ASSERT_NE(trip, nullptr);
    EXPECT_EQ(TextOf(trip), QStringLiteral("trip.gpx (0/3)"));
    trip->AddMarker(19, 48);
    window->LayerCustom->AddMarker(19, 48);
    window->LayerPlaces->AddMarker(19, 48);
    window->LayerRouting->AddVector(19, 48, false);
    Settle();
    EXPECT_EQ(TextOf(trip), QStringLiteral("• trip.gpx (1/3)"));
    EXPECT_EQ(TextOf(window->LayerCustom), QStringLiteral("• Custom markers and tracks (1/0)"));
    EXPECT_EQ(TextOf(window->LayerPlaces), QStringLiteral("Places (1/0)"));
    EXPECT_EQ(TextOf(window->LayerRouting), QStringLiteral("Routing (0/1)"));

    SaveTo = Folder.filePath(QStringLiteral("saved.gpx"));
    Select(trip);
    Panel().MniLayerSaveAsClick();
    Settle();
    EXPECT_TRUE(QFile::exists(SaveTo));
    EXPECT_EQ(TextOf(trip), QStringLiteral("trip.gpx (1/3)"));
    Panel().RebuildList();
    EXPECT_EQ(TextOf(window->LayerCustom), QStringLiteral("• Custom markers and tracks (1/0)"))
        << "a rebuild keeps the mark";
}

TEST_F(LayerList, ClickingTheEyeShowsOrHidesTheLayerAndLeavesTheSelection)
{
    TMapVectorLayer *a = Open(QStringLiteral("a.gpx"), Gpx(2, 3));
    TMapVectorLayer *b = Open(QStringLiteral("b.gpx"), Gpx(2, 3));
    ASSERT_TRUE(a && b);
    QTest::qWait(600); // the rows have grown to their height
    Select(b);
    auto clickEye = [this](const TMapLayer *Layer) {
        const QRect row = Panel().LsbTracklogs->visualItemRect(ItemOf(Layer));
        QTest::mouseClick(Panel().LsbTracklogs->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(row.left() + Panel().LsbTracklogs->iconSize().width() / 2 + 2, row.center().y()));
    };
    const QImage shown = ItemOf(a)->icon().pixmap(16, 16).toImage();
    clickEye(a);
    EXPECT_FALSE(a->Visible);
    EXPECT_NE(ItemOf(a)->icon().pixmap(16, 16).toImage(), shown) << "the eye closes";
    EXPECT_EQ(Panel().LsbTracklogs->selectedItems(), QList<QListWidgetItem *>{ItemOf(b)});
    EXPECT_EQ(Map().DefaultVectorLayer, b);
    clickEye(a);
    EXPECT_TRUE(a->Visible);

    clickEye(window->LayerPlaces);
    EXPECT_TRUE(window->LayerPlaces->Visible) << "a built-in layer cannot be hidden";

    // Beside the eye, a click chooses the layer as before.
    const QRect row = Panel().LsbTracklogs->visualItemRect(ItemOf(a));
    QTest::mouseClick(Panel().LsbTracklogs->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(Map().DefaultVectorLayer, a);
    EXPECT_TRUE(a->Visible);
}

// A right click on a tile layer or a built-in layer hides or disables menu items; the keys
// still work for the layer selected afterwards.
TEST_F(LayerList, KeysFollowTheSelectionWhateverMenuOpenedLast)
{
    TMapVectorLayer *mine = Open(QStringLiteral("mine.gpx"), Gpx(2, 3, 2));
    ASSERT_NE(mine, nullptr);
    TMapTileLayer *wms = Map().Layers.CreateTileLayer(QStringLiteral("WMS test"), QStringLiteral("wms-test"));
    wms->LayerType = TMapLayerType::mtlWMS;
    wms->Visible = false; // never asked for tiles
    Panel().RebuildList();

    Select(wms);
    Panel().PmnTracklogsPopup();
    Select(mine);
    PressInList(Qt::Key_Delete);
    EXPECT_EQ(mine->MapMarkers.size() + mine->MapVectors.size(), 0u) << "Del cleared the layer";

    Select(window->LayerPlaces);
    Panel().PmnTracklogsPopup();
    Select(mine);
    int asked = 0;
    Panel().AskLayerName = [&asked](const QString &) -> std::optional<QString> {
        ++asked;
        return QStringLiteral("Renamed");
    };
    PressInList(Qt::Key_F2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(mine->Name, QStringLiteral("Renamed"));
    Answer = TFraLayers::TUnsavedAnswer::Discard;
    PressInList(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Map().Layers.IndexOf(mine), -1) << "Ctrl+Del deleted the layer";
}

// An answer arriving while a command's dialog is open (a route computed, an area downloaded)
// rebuilds the list, and may free a layer: the command goes on with the layers as they are.
TEST_F(LayerList, AnAnswerThatRebuildsTheListOrFreesALayerDuringADialogLeavesTheCommandSound)
{
    TMapVectorLayer *kept = Open(QStringLiteral("kept.gpx"), Gpx(2, 3));
    TMapVectorLayer *renamed = Open(QStringLiteral("renamed.gpx"), Gpx(2, 3));
    ASSERT_TRUE(kept && renamed);
    auto answerArrives = [this] { Panel().RebuildList(); };

    Select(renamed);
    Panel().AskLayerName = [&](const QString &) -> std::optional<QString> {
        answerArrives();
        return QStringLiteral("Evening");
    };
    Panel().MniLayerRenameClick();
    EXPECT_EQ(renamed->Name, QStringLiteral("Evening"));
    EXPECT_EQ(TextOf(renamed), QStringLiteral("Evening (0/3)"));

    // The layer itself goes while its name is asked for: nothing is renamed.
    Select(renamed);
    Panel().AskLayerName = [&](const QString &) -> std::optional<QString> {
        Map().Layers.Remove(renamed);
        answerArrives();
        return QStringLiteral("Night");
    };
    Panel().MniLayerRenameClick();
    EXPECT_EQ(TextOf(kept), QStringLiteral("kept.gpx (0/3)"));

    // Deleting: the unsaved-changes question, then the save dialog, each interrupted.
    kept->AddMarker(19, 48);
    Select(kept);
    Panel().AskUnsavedLayer = [&](const TMapVectorLayer &) {
        answerArrives();
        return TFraLayers::TUnsavedAnswer::Save;
    };
    SaveTo = Folder.filePath(QStringLiteral("kept-saved.gpx"));
    Panel().AskSaveFile = [&](const QString &) {
        answerArrives();
        return SaveTo;
    };
    Panel().MniLayerCloseClick();
    EXPECT_TRUE(QFile::exists(SaveTo));
    EXPECT_EQ(Map().Layers.IndexOf(kept), -1);
    EXPECT_EQ(TextOf(kept), QStringLiteral("<no row>"));
}

// Save As proposes the layer's own name with ".gpx" where it came from; once saved, where it
// was saved.
TEST_F(LayerList, SaveAsProposesTheLayersOwnFileWhereItCameFrom)
{
    TMapVectorLayer *layer = Open(QStringLiteral("visnjan.gpx"), Gpx(2, 3));
    ASSERT_NE(layer, nullptr);
    Select(layer);
    Panel().ImgSaveClick();
    QTemporaryDir elsewhere;
    SaveTo = elsewhere.filePath(QStringLiteral("copy.gpx"));
    Panel().ImgSaveClick();
    Panel().ImgSaveClick();
    const QString own = Folder.filePath(QStringLiteral("visnjan.gpx"));
    EXPECT_EQ(Proposals, (QStringList{own, own, elsewhere.filePath(QStringLiteral("copy.gpx"))}));
}

} // namespace
