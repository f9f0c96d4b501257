// The layers panel on the real main window: opening files (one, several at once, MBTiles),
// the list and its commands, and the guard against losing unsaved work on delete.
#include "AppTestSupport.h"
#include "ListTexts.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "GeoTypes.h"
#include "MapGeometry.h"
#include "KxDisplayMaps.h"
#include "KxBitmapSpeedButton.h"
#include "KxImage.h"
#include "KxListBox.h"
#include "KxMapTrackProfile.h"
#include "KxPopupMenu.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "MessageCapture.h"
#include "TestData.h"
#include "TileLoading.h"
#include "panels/LayerListItem.h"
#include "panels/LayersPanel.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A GPX track of Points points along a meridian, Km long in all.
QByteArray TrackGpx(double Km, int Points = 5, int Waypoints = 0)
{
    // The waypoints are named W0, W1, … and the track starts at latitude 48 on meridian 19.
    // Callers pass either 0 points or at least 2, since the spacing divides by Points - 1.
    QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n";
    for (int i = 0; i < Waypoints; ++i)
        gpx += QStringLiteral("<wpt lat=\"48.%1\" lon=\"19.1\"><name>W%1</name></wpt>\n").arg(i).toUtf8();
    // With zero points no trk element is written at all, so the file holds only waypoints; the
    // points.gpx case relies on this to show no distance.
    if (Points > 0) {
        gpx += "<trk><trkseg>\n";
        // If one degree of latitude measures D km here, the track spans Km/D degrees. Point i lies
        // i/(Points-1) of the way along. With Points = 5 that makes 4 equal legs, with elevations
        // 300, 301, 302, 303 and 304.
        const double degrees = Km / GeoDistanceKm(19.0, 48.0, 19.0, 49.0);
        for (int i = 0; i < Points; ++i)
            gpx += QStringLiteral("<trkpt lat=\"%1\" lon=\"19\"><ele>%2</ele></trkpt>\n")
                       .arg(48.0 + degrees * i / (Points - 1), 0, 'f', 9)
                       .arg(300 + i)
                       .toUtf8();
        gpx += "</trkseg></trk>\n";
    }
    return gpx + "</gpx>\n";
}

// A one-tile MBTiles file in the plain layout.
void WriteMbTiles(const QString &Path)
{
    // One opaque red 256×256 tile, encoded as PNG in memory, becomes the only tile in the store.
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    sqlite3 *db = nullptr;
    // A failed ASSERT in this void helper returns only from the helper, and the calling test goes
    // on. sqlite3_open creates the file when it does not exist yet.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(Path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE metadata (name text, value text);"
                           "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob);"
                           "INSERT INTO metadata VALUES ('name', 'Tatry');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt *insert = nullptr;
    // The single tile sits at zoom 0, column 0, row 0. SQLITE_TRANSIENT makes SQLite copy the blob
    // at bind time, so the png buffer only needs to live until the bind returns.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO tiles VALUES (0, 0, 0, ?)", -1, &insert, nullptr), SQLITE_OK);
    sqlite3_bind_blob(insert, 1, png.constData(), static_cast<int>(png.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    // The statement is finalized before the database is closed; sqlite3_close refuses to close
    // while a prepared statement is still open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

class LayersPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        // OnlineMode is global, so TearDown sets it back for the tests that run afterwards.
        OnlineMode = false; // no test reaches a tile server
        ASSERT_TRUE(Folder.isValid());
        window = std::make_unique<TFrmMain>(&Secrets);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Activating the window lets PressInList give the list keyboard focus, which its shortcuts
        // need.
        QApplication::setActiveWindow(window.get());
        // The Ask* hooks stand in for the panel's dialogs. The open dialog returns Chosen. The
        // save dialog and the name box are cancelled, by an empty path and by nullopt. The
        // unsaved-work question records the layer's name in Asked and replies with Answer.
        Panel().AskFilesToOpen = [this] { return Chosen; };
        Panel().AskSaveFile = [](const QString &) { return QString(); };
        Panel().AskLayerName = [](const QString &) { return std::nullopt; };
        Panel().AskUnsavedLayer = [this](const TMapVectorLayer &Layer) {
            Asked << Layer.Name;
            return Answer;
        };
    }
    void TearDown() override
    {
        // The window goes first and the settings are cleared afterwards, so whatever the window
        // stores while it is destroyed is cleared too.
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    TFraLayers &Panel() { return *window->PanelLayers; }
    TKxDisplayMaps &Map() { return *window->KxDisplayMaps; }

    // The QFile closes when it leaves scope, so the content is on disk before the returned path is
    // opened.
    QString WriteFile(const QString &Name, const QByteArray &Content)
    {
        const QString path = Folder.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Content);
        return path;
    }
    // The user picks these files in the top bar's open dialog.
    void OpenByDialog(const QStringList &Files)
    {
        Chosen = Files;
        // A real click on the top bar's open button goes through the same path a user takes; only
        // the file choice comes from Chosen.
        QTest::mouseClick(window->ImgOpen, Qt::LeftButton);
    }
    // Returns the first layer with that name, or nullptr when there is none.
    TMapLayer *LayerNamed(const QString &Name)
    {
        for (const auto &layer : Map().Layers)
            if (layer->Name == Name)
                return layer.get();
        return nullptr;
    }
    // Rows are matched to layers by identity through Layer(). The static_cast takes every row of
    // the list to be a TLayerListBoxItem.
    TLayerListBoxItem *ItemOf(const TMapLayer *Layer)
    {
        for (int i = 0; i < Panel().LsbTracklogs->count(); ++i) {
            auto *item = static_cast<TLayerListBoxItem *>(Panel().LsbTracklogs->item(i));
            if (&item->Layer() == Layer)
                return item;
        }
        return nullptr;
    }
    QStringList ItemTexts() { return ListedItems(*Panel().LsbTracklogs); }
    // The selection is cleared, then each layer is added. Setting the current item with the Select
    // flag leaves the earlier rows selected, which builds a mixed selection. A layer without a row
    // fails the ASSERT inside Select only.
    void Select(std::initializer_list<const TMapLayer *> Layers)
    {
        Panel().LsbTracklogs->clearSelection();
        for (const TMapLayer *layer : Layers) {
            TLayerListBoxItem *item = ItemOf(layer);
            ASSERT_NE(item, nullptr) << qPrintable(layer->Name);
            item->setSelected(true);
            Panel().LsbTracklogs->setCurrentItem(item, QItemSelectionModel::Select);
        }
    }
    // The menu's shortcuts work while the list has the keyboard.
    void PressInList(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        // The helper waits up to a second for focus, because the shortcuts act only while the list
        // has the keyboard.
        Panel().LsbTracklogs->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Panel().LsbTracklogs->hasFocus(); }, 1000));
        QTest::keyClick(Panel().LsbTracklogs, Key, Modifiers);
    }
    QString MessageBarText() const
    {
        // A hidden bar counts as no message, so tests compare against an empty QString.
        return window->RctMessageBox->isVisible() ? window->LblMessageBox->text() : QString();
    }

    // Chosen is what the open dialog returns. Asked collects the names the unsaved-work question
    // was asked about, in order. Answer is the reply to that question, Cancel unless a test
    // changes it.
    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
    QTemporaryDir Folder;
    QStringList Chosen;
    QStringList Asked;
    TFraLayers::TUnsavedAnswer Answer = TFraLayers::TUnsavedAnswer::Cancel;
};

TEST(LayersPanelTexts, DistanceIsRoundedToOneDecimalInItsShortestForm)
{
    // DistanceMessage rounds to one decimal and drops a trailing ".0". So 6.96 rounds to 7.0 and
    // shows as "7 km", 0.04 gives "0 km", and 12.34 gives "12.3 km".
    const std::pair<float, const char *> cases[] = {
        {12.34f, "Tracklog distance 12.3 km"}, {12.5f, "Tracklog distance 12.5 km"},
        {7.0f, "Tracklog distance 7 km"},      {6.96f, "Tracklog distance 7 km"},
        {0.04f, "Tracklog distance 0 km"},     {1234.56f, "Tracklog distance 1234.6 km"},
    };
    for (const auto &[km, text] : cases)
        EXPECT_EQ(TFraLayers::DistanceMessage(km), QString::fromLatin1(text)) << km;
}

TEST(LayersPanelTexts, TheOpenDialogOffersTheFormatsInOrder)
{
    // ";;" is Qt's separator between filters. The first entry gathers every pattern, "All files"
    // comes second, and then each format has its own filter.
    EXPECT_EQ(TFraLayers::OpenFilter().split(QStringLiteral(";;")),
              (QStringList{QStringLiteral("All supported formats (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz "
                                          "*.geojson *.json *.tcx *.fit)"),
                           QStringLiteral("All files (*.*)"), QStringLiteral("GPX tracklog (.gpx) (*.gpx)"),
                           QStringLiteral("Openstreetmap XML (.osm) (*.osm)"), QStringLiteral("NMEA 0183 (.nmea) (*.nmea)"),
                           QStringLiteral("Shape file (.shp) (*.shp)"), QStringLiteral("mbtiles fomat (*.mbtiles) (*.mbtiles)"),
                           QStringLiteral("Openstreetmap PBF (*.pbf) (*.pbf)"), QStringLiteral("KML (.kml) (*.kml)"),
                           QStringLiteral("KMZ (.kmz) (*.kmz)"), QStringLiteral("GeoJSON (.geojson, .json) (*.geojson *.json)"),
                           QStringLiteral("Garmin TCX (.tcx) (*.tcx)"), QStringLiteral("Garmin FIT (.fit) (*.fit)")}));
}

TEST_F(LayersPanel, AnOpenedTrackShowsItsDistanceAndWaypointsAloneShowNone)
{
    const QString track = WriteFile(QStringLiteral("hike.gpx"), TrackGpx(12.34));
    OpenByDialog({track});
    auto *layer = dynamic_cast<TMapVectorLayer *>(LayerNamed(QStringLiteral("hike.gpx")));
    ASSERT_NE(layer, nullptr);
    // The track was built to be 12.34 km, so the loaded distance must match to within 0.01 km. The
    // row shows "(0/5)", that is no markers and five track points.
    EXPECT_NEAR(layer->DistanceKm, 12.34, 0.01);
    EXPECT_EQ(layer->MapVectors.size(), 5u);
    EXPECT_EQ(layer->MapVectors[0]->Layer, layer) << "the records belong to the map's layer";
    EXPECT_FALSE(layer->Modified());
    EXPECT_TRUE(window->PnlLeft->isVisible() && Panel().isVisible()) << "the panel is docked";
    EXPECT_EQ(MessageBarText(), QStringLiteral("Tracklog distance 12.3 km"));
    EXPECT_TRUE(ItemTexts().contains(QStringLiteral("hike.gpx (0/5)")));

    // The bar is hidden first so a stale message cannot pass the check. A file of waypoints only
    // has no track, so it shows no distance and leaves the bar hidden.
    window->HideMessageBar();
    OpenByDialog({WriteFile(QStringLiteral("points.gpx"), TrackGpx(0, 0, 2))});
    EXPECT_NE(LayerNamed(QStringLiteral("points.gpx")), nullptr);
    EXPECT_EQ(MessageBarText(), QString());
}

TEST_F(LayersPanel, SeveralFilesBecomeLayersInTheDialogsOrder)
{
    // The files are written in the order c, a, b, so the checks show that the dialog's order, not
    // alphabetical order, decides the order of the layers. The last file, b at 7.04 km, shows "7
    // km".
    const QStringList files{WriteFile(QStringLiteral("c.gpx"), TrackGpx(3, 4)),
                            WriteFile(QStringLiteral("a.gpx"), TrackGpx(5, 6, 1)),
                            WriteFile(QStringLiteral("b.gpx"), TrackGpx(7.04, 8))};
    // The window starts with layers of its own, so new layers are counted and indexed from before.
    const int before = Map().Layers.Count();
    OpenByDialog(files);
    ASSERT_EQ(Map().Layers.Count(), before + 3);
    EXPECT_EQ(Map().Layers[before]->Name, QStringLiteral("c.gpx"));
    EXPECT_EQ(Map().Layers[before + 1]->Name, QStringLiteral("a.gpx"));
    EXPECT_EQ(Map().Layers[before + 2]->Name, QStringLiteral("b.gpx"));
    const QStringList texts = ItemTexts();
    EXPECT_EQ(texts.mid(texts.size() - 3),
              (QStringList{QStringLiteral("c.gpx (0/4)"), QStringLiteral("a.gpx (1/6)"), QStringLiteral("b.gpx (0/8)")}));
    EXPECT_EQ(MessageBarText(), QStringLiteral("Tracklog distance 7 km")) << "the last file's distance";
}

TEST_F(LayersPanel, MbTilesFilesOfAnyCaseOpenAsTileLayersListedWithoutCounts)
{
    // The extension is matched in any letter case. Each file becomes a tile layer whose cache file
    // is the path itself and whose source URL reads tiles from the MBTiles store.
    for (const QString &name : {QStringLiteral("Tatry.MBTILES"), QStringLiteral("Fatra.mbtiles"), QStringLiteral("Raj.MbTiles")}) {
        SCOPED_TRACE(qPrintable(name));
        const QString path = Folder.filePath(name);
        WriteMbTiles(path);
        OpenByDialog({path});
        auto *layer = dynamic_cast<TMapTileLayer *>(LayerNamed(name));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->LayerType, TMapLayerType::mtlMbTiles);
        EXPECT_EQ(layer->CacheFileName, path);
        EXPECT_EQ(layer->SourceURL, QStringLiteral("mbtiles:map:$Zoom/$X/$Y"));
        EXPECT_TRUE(layer->CacheActive) << "opened as an MBTiles store";
        EXPECT_TRUE(ItemTexts().contains(name));
    }
    // Opened MBTiles layers are listed, but the window's catalogue tile layer is not.
    EXPECT_FALSE(ItemTexts().contains(window->LayerOsm->Name)) << "catalogue tile layers are not listed";
}

TEST_F(LayersPanel, BuiltInLayersAreListedAndCanBeClearedButNotRenamedHiddenEditedOrDeleted)
{
    window->BtnLayers->click();
    TMapVectorLayer &places = *window->LayerPlaces;
    places.AddMarker(19, 48);
    // The list is rebuilt so the new marker shows in the Places row's count "(1/0)".
    Panel().RebuildList();
    EXPECT_TRUE(ItemTexts().contains(QStringLiteral("Places (1/0)")));
    EXPECT_TRUE(ItemTexts().contains(QStringLiteral("Routing (0/0)")));

    Select({&places});
    // Opening the popup enables or disables its items for the current selection; the checks read
    // them right after.
    Panel().PmnTracklogsPopup();
    EXPECT_FALSE(Panel().MniLayerVisible->isEnabled());
    EXPECT_FALSE(Panel().MniLayerEditTrackMode->isEnabled());
    EXPECT_FALSE(Panel().MniLayerEditTrackMode->isChecked());
    EXPECT_FALSE(Panel().MniLayerRename->isEnabled());
    EXPECT_FALSE(Panel().MniLayerClose->isEnabled());
    EXPECT_TRUE(Panel().MniLayerClearContent->isVisible() && Panel().MniLayerClearContent->isEnabled());

    // The commands themselves refuse too, whatever reaches them (a shortcut, a stale menu).
    int askedName = 0;
    // The naming hook counts its calls. The rename command must refuse before asking for a name,
    // so the count stays 0.
    Panel().AskLayerName = [&askedName](const QString &) -> std::optional<QString> {
        ++askedName;
        return QStringLiteral("Other");
    };
    Panel().MniLayerRenameClick();
    Panel().MniLayerVisibleClick();
    Panel().MniLayerEditTrackModeClick();
    Panel().MniLayerCloseClick();
    EXPECT_EQ(askedName, 0);
    EXPECT_EQ(places.Name, QStringLiteral("Places"));
    EXPECT_TRUE(places.Visible);
    EXPECT_FALSE(places.EditableTrack);
    ASSERT_NE(LayerNamed(QStringLiteral("Places")), nullptr);

    Select({&places});
    // Clearing is the one command a built-in layer allows, and it empties the markers.
    Panel().MniLayerClearContentClick();
    EXPECT_TRUE(places.MapMarkers.empty());
}

TEST_F(LayersPanel, DeletingAMixedSelectionRemovesOnlyTheUsersLayers)
{
    OpenByDialog({WriteFile(QStringLiteral("mine.gpx"), TrackGpx(3, 6)), WriteFile(QStringLiteral("kept.gpx"), TrackGpx(1))});
    auto *mine = dynamic_cast<TMapVectorLayer *>(LayerNamed(QStringLiteral("mine.gpx")));
    ASSERT_NE(mine, nullptr);
    Select({mine});
    // Selecting a vector layer makes it the map's default vector layer. Its track has elevations
    // (300 + i), so the profile chart shows it.
    ASSERT_EQ(Map().DefaultVectorLayer, mine);
    ASSERT_EQ(window->KxMapTrackProfile->ActiveLayout(), mine) << "a track with elevations shows its profile";
    EXPECT_TRUE(window->KxMapTrackProfile->isVisible());

    // The selection mixes the built-in Routing layer with the user's layer. Ctrl+Del removes only
    // the user's layer, and the default layer falls back to LayerCustom.
    Select({window->LayerRouting, mine});
    PressInList(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(LayerNamed(QStringLiteral("mine.gpx")), nullptr);
    EXPECT_NE(LayerNamed(QStringLiteral("Routing")), nullptr);
    EXPECT_NE(LayerNamed(QStringLiteral("kept.gpx")), nullptr);
    EXPECT_EQ(Map().DefaultVectorLayer, window->LayerCustom);
    EXPECT_EQ(window->KxMapTrackProfile->ActiveLayout(), nullptr);
    EXPECT_FALSE(window->KxMapTrackProfile->isVisible());
    EXPECT_TRUE(Panel().LsbTracklogs->selectedItems().isEmpty());
    EXPECT_FALSE(ItemTexts().contains(QStringLiteral("mine.gpx (0/6)")));
    // A layer exactly as it was loaded is not Modified, so deleting it asks nothing.
    EXPECT_TRUE(Asked.isEmpty()) << "a layer as it was loaded holds no unsaved work";
}

TEST_F(LayersPanel, SelectingATileLayerHidesTheProfileAndRestoresTheDefaultLayer)
{
    const QString tiles = Folder.filePath(QStringLiteral("Tatry.MBTILES"));
    WriteMbTiles(tiles);
    // One dialog opens both a track and an MBTiles file with an upper-case extension.
    OpenByDialog({WriteFile(QStringLiteral("walk.gpx"), TrackGpx(3, 6)), tiles});
    auto *walk = dynamic_cast<TMapVectorLayer *>(LayerNamed(QStringLiteral("walk.gpx")));
    ASSERT_NE(walk, nullptr);
    Select({walk});
    EXPECT_EQ(Map().DefaultVectorLayer, walk);
    EXPECT_TRUE(window->KxMapTrackProfile->isVisible());

    // Choosing a tile layer gives the default back to LayerCustom and hides the profile. Its menu
    // hides Save As and Clear, but deleting stays enabled.
    Select({LayerNamed(QStringLiteral("Tatry.MBTILES"))});
    EXPECT_EQ(Map().DefaultVectorLayer, window->LayerCustom);
    EXPECT_FALSE(window->KxMapTrackProfile->isVisible());
    EXPECT_EQ(window->KxMapTrackProfile->ActiveLayout(), nullptr);
    Panel().PmnTracklogsPopup();
    EXPECT_FALSE(Panel().MniLayerSaveAs->isVisible());
    EXPECT_FALSE(Panel().MniLayerClearContent->isVisible());
    EXPECT_TRUE(Panel().MniLayerClose->isEnabled());
}

// The row follows the rename at once, counts included; a cancelled box changes nothing.
TEST_F(LayersPanel, RenamingSetsTheNameAndCancellingChangesNothing)
{
    OpenByDialog({WriteFile(QStringLiteral("route.gpx"), TrackGpx(2))});
    TMapLayer *layer = LayerNamed(QStringLiteral("route.gpx"));
    ASSERT_NE(layer, nullptr);
    Select({layer});
    QString offered;
    // The hook records the name offered in the box and cancels with nullopt, which must leave the
    // name and the row unchanged.
    Panel().AskLayerName = [&offered](const QString &Current) -> std::optional<QString> {
        offered = Current;
        return std::nullopt;
    };
    PressInList(Qt::Key_F2);
    EXPECT_EQ(offered, QStringLiteral("route.gpx"));
    EXPECT_EQ(layer->Name, QStringLiteral("route.gpx"));
    EXPECT_EQ(ItemOf(layer)->text(), QStringLiteral("route.gpx (0/5)"));

    Panel().AskLayerName = [](const QString &) -> std::optional<QString> { return QStringLiteral("Morning run"); };
    Panel().MniLayerRenameClick();
    EXPECT_EQ(layer->Name, QStringLiteral("Morning run"));
    EXPECT_EQ(ItemOf(layer)->text(), QStringLiteral("Morning run (0/5)"));
}

TEST_F(LayersPanel, OpacityZeroMakesTileLayersTransparentAndTheEyeFollowsVisibility)
{
    // The slider runs from 0 to OpacitySteps: 0 gives an opacity of 0, and half the steps gives
    // 0.5.
    Panel().TrbLayersOpacity->setValue(0);
    EXPECT_EQ(Map().TileOpacity, 0.0f);
    Panel().TrbLayersOpacity->setValue(TFraLayers::OpacitySteps / 2);
    EXPECT_EQ(Map().TileOpacity, 0.5f);

    window->BtnLayers->click();
    OpenByDialog({WriteFile(QStringLiteral("eye.gpx"), TrackGpx(2))});
    TMapLayer *layer = LayerNamed(QStringLiteral("eye.gpx"));
    ASSERT_NE(layer, nullptr);
    // The row's icon is the eye; it is compared as a rendered 16×16 image before and after hiding.
    const QImage visible = ItemOf(layer)->icon().pixmap(16, 16).toImage();
    Select({layer});
    Panel().MniLayerVisibleClick();
    EXPECT_FALSE(layer->Visible);
    EXPECT_NE(ItemOf(layer)->icon().pixmap(16, 16).toImage(), visible);
    Panel().RebuildList();
    EXPECT_NE(ItemOf(layer)->icon().pixmap(16, 16).toImage(), visible) << "a rebuild keeps the closed eye";
}

TEST_F(LayersPanel, DeletingALayerWithUnsavedWorkAsksFirst)
{
    OpenByDialog({WriteFile(QStringLiteral("work.gpx"), TrackGpx(2))});
    auto *layer = dynamic_cast<TMapVectorLayer *>(LayerNamed(QStringLiteral("work.gpx")));
    ASSERT_NE(layer, nullptr);
    // Adding a marker to a loaded layer is unsaved work, so Modified becomes true.
    layer->AddMarker(19.2, 48.2);
    ASSERT_TRUE(layer->Modified());

    Select({layer});
    // A Cancel answer keeps the layer, and the question was asked once, about this layer.
    Answer = TFraLayers::TUnsavedAnswer::Cancel;
    Panel().MniLayerCloseClick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("work.gpx")});
    ASSERT_EQ(LayerNamed(QStringLiteral("work.gpx")), layer) << "cancelled: kept";

    // Saving, but the save dialog is cancelled: nothing is lost either.
    Answer = TFraLayers::TUnsavedAnswer::Save;
    Select({layer});
    Panel().MniLayerCloseClick();
    ASSERT_EQ(LayerNamed(QStringLiteral("work.gpx")), layer);

    const QString saved = Folder.filePath(QStringLiteral("saved.gpx"));
    // Once the save dialog returns a path, the layer is written there and then deleted. TrackGpx
    // wrote no waypoints, so the "<wpt" in the file can only be the added marker.
    Panel().AskSaveFile = [saved](const QString &) { return saved; };
    Select({layer});
    Panel().MniLayerCloseClick();
    EXPECT_EQ(LayerNamed(QStringLiteral("work.gpx")), nullptr);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<wpt")) << "the marker added reached the file";

    OpenByDialog({WriteFile(QStringLiteral("other.gpx"), TrackGpx(2))});
    auto *other = dynamic_cast<TMapVectorLayer *>(LayerNamed(QStringLiteral("other.gpx")));
    ASSERT_NE(other, nullptr);
    other->AddMarker(19.3, 48.3);
    Asked.clear();
    // A Discard answer deletes the layer without writing anything.
    Answer = TFraLayers::TUnsavedAnswer::Discard;
    Select({other});
    Panel().MniLayerCloseClick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("other.gpx")});
    EXPECT_EQ(LayerNamed(QStringLiteral("other.gpx")), nullptr);
}

// Every sample file, read at once on worker threads, gives what reading them one by one on
// the main thread gives: the same layers in the same order with the same records.
TEST_F(LayersPanel, ParallelLoadingMatchesLoadingOneByOne)
{
    // REQUIRE_TESTDATA gives the path of the gpx samples. The other formats' folders are read as
    // siblings of it.
    REQUIRE_TESTDATA(root, QStringLiteral("gpx"));
    const QDir data = QFileInfo(root).dir();
    QStringList files;
    // The folders are visited in a fixed order and the files in each are sorted by name. The same
    // order is used for both readings, because the layers are compared by position.
    for (const auto &[folder, pattern] : {std::pair{"gpx", "*.gpx"}, std::pair{"osm", "*.osm"}, std::pair{"pbf", "*.pbf"},
                                          std::pair{"nmea", "*.nmea"}, std::pair{"shp", "*.shp"}})
        for (const QString &name : QDir(data.filePath(QLatin1String(folder))).entryList({QLatin1String(pattern)}, QDir::Files, QDir::Name))
            files << data.filePath(QLatin1String(folder)) + QLatin1Char('/') + name;
    ASSERT_GT(files.size(), 10);

    // One by one, on the main thread, each into a layer on the map; files that fail or
    // give nothing are left out, since they add no layer.
    std::vector<std::unique_ptr<TMapVectorLayer>> expected;
    QStringList readable;
    for (const QString &file : files) {
        // Each file is read into a scratch layer that is not added to the map. A non-empty Nothing
        // or an exception leaves the file out, since opening it would add no layer.
        auto layer = std::make_unique<TMapVectorLayer>(&Map(), QFileInfo(file).fileName());
        try {
            if (!layer->LoadFromFile(file).Nothing.isEmpty())
                continue;
        } catch (const std::exception &) {
            continue;
        }
        readable << file;
        expected.push_back(std::move(layer));
    }
    ASSERT_GT(readable.size(), 10);

    // Warnings of odd encodings come from the readers' threads: they go to standard error here.
    const int before = Map().Layers.Count();
    // Only the readable files are opened together. Each must yield exactly one layer, in the
    // list's order, hence the count check before the comparisons.
    Panel().OpenFiles(readable);
    ASSERT_EQ(Map().Layers.Count(), before + readable.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TMapVectorLayer &want = *expected[i];
        SCOPED_TRACE(qPrintable(want.Name));
        // The layer at before + i must be the one from file i. dynamic_cast gives null if a
        // different kind of layer landed there.
        const auto *got = dynamic_cast<const TMapVectorLayer *>(Map().Layers[before + static_cast<int>(i)]);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->Name, want.Name);
        ASSERT_EQ(got->MapMarkers.size(), want.MapMarkers.size());
        ASSERT_EQ(got->MapVectors.size(), want.MapVectors.size());
        // Distances are compared exactly, so reading on a worker thread must compute bit for bit
        // the same value.
        EXPECT_EQ(got->DistanceKm, want.DistanceKm);
        EXPECT_EQ(got->OSMStyle, want.OSMStyle);
        EXPECT_EQ(got->ElevationProfile, want.ElevationProfile);
        for (std::size_t m = 0; m < want.MapMarkers.size(); ++m) {
            // Each record must point back to the map's layer, not to the scratch layer it was
            // compared with.
            const TMapMarkerRecord &a = *got->MapMarkers[m], &b = *want.MapMarkers[m];
            ASSERT_TRUE(a.LonLat.X == b.LonLat.X && a.LonLat.Y == b.LonLat.Y && a.Ele == b.Ele && a.Name == b.Name
                        && a.Layer == got)
                << "marker " << m;
        }
        for (std::size_t v = 0; v < want.MapVectors.size(); ++v) {
            const TMapVectorRecord &a = *got->MapVectors[v], &b = *want.MapVectors[v];
            ASSERT_TRUE(a.LonLat.X == b.LonLat.X && a.LonLat.Y == b.LonLat.Y && a.Ele == b.Ele
                        && a.EndOfTrack == b.EndOfTrack && a.Time == b.Time && a.Layer == got)
                << "point " << v;
        }
    }
}

} // namespace

namespace {
// As the program starts with a file on its command line: the window opens it once it is up,
// lists it, and the track shows on the map.
TEST(CommandLineFiles, AFileNamedAtStartIsOpenedListedAndDrawn)
{
    // This test has no fixture, so it clears the settings and goes offline itself, and restores
    // both at its end.
    ClearSettings();
    OnlineMode = false;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Ridge.gpx"));
    {
        QFile gpx(file);
        ASSERT_TRUE(gpx.open(QIODevice::WriteOnly));
        // Three track points and one waypoint give the row "(1/3)". The first leg runs along
        // latitude 48.10 from longitude 17.10 to 17.30, so its middle is at 17.20.
        gpx.write("<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"test\"><trk><trkseg>"
                  "<trkpt lat=\"48.10\" lon=\"17.10\"/><trkpt lat=\"48.10\" lon=\"17.30\"/>"
                  "<trkpt lat=\"48.20\" lon=\"17.30\"/></trkseg></trk>"
                  "<wpt lat=\"48.15\" lon=\"17.20\"><name>Hut</name></wpt></gpx>");
    }
    MemorySecretStore secrets;
    TFrmMain window(&secrets);
    // The file is handed over before show and opened only once the window is up. That is why the
    // test polls the event loop for up to 10 seconds for the layer to appear.
    window.OpenFilesWhenShown({file});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TMapVectorLayer *opened = nullptr;
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            for (const auto &layer : window.KxDisplayMaps->Layers)
                if (layer->Name == QStringLiteral("Ridge.gpx"))
                    opened = dynamic_cast<TMapVectorLayer *>(layer.get());
            return opened != nullptr;
        },
        10000));
    EXPECT_EQ(opened->MapVectors.size(), 3u);
    EXPECT_EQ(opened->MapMarkers.size(), 1u);
    const QStringList items = ListedItems(*window.PanelLayers->LsbTracklogs);
    EXPECT_TRUE(items.contains(QStringLiteral("Ridge.gpx (1/3)"))) << items.join(QLatin1Char('|')).toStdString();

    // The first track is green at half opacity: the middle of its first leg shows it.
    TKxDisplayMaps &map = *window.KxDisplayMaps;
    const QImage screen = map.grab().toImage();
    const TViewTransform view = map.ViewTransform();
    // ViewTransform maps longitude and latitude to widget pixels. The point must lie within the
    // grabbed image before its color is read.
    const QPoint middle(qRound(view.LonToPx(17.2)), qRound(view.LatToPx(48.10)));
    ASSERT_TRUE(screen.rect().contains(middle));
    const QColor drawn = screen.pixelColor(middle);
    // The pixel counts as green when its green channel exceeds both red and blue by more than 60.
    EXPECT_GT(drawn.green(), drawn.red() + 60) << qPrintable(drawn.name());
    EXPECT_GT(drawn.green(), drawn.blue() + 60) << qPrintable(drawn.name());
    // The layer is marked saved before the window on the stack is destroyed at the end of the
    // test.
    opened->MarkSaved();
    ClearSettings();
    OnlineMode = true;
}
} // namespace
