// Opening several files at once, from the open dialog or the command line: every file is
// tried, what failed or gave nothing is told once at the end, a line per file, and what
// loaded stays; the map shows what was opened in the part the left panel leaves.
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxImage.h"
#include "KxListBox.h"
#include "ListTexts.h"
#include "MapGeometry.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "TileLoading.h"
#include "UserMessages.h"
#include "panels/LayerFileLoader.h"
#include "panels/LayerListItem.h"
#include "panels/LayersPanel.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

// The messages raised while it lives, with their kinds, instead of message boxes.
class KindCapture {
public:
    KindCapture()
        : FPrevious(SetUserMessageHandler(
              [this](TUserMessageKind Kind, const QString &Text) { Messages.emplace_back(Kind, Text); }))
    {
    }
    ~KindCapture() { SetUserMessageHandler(FPrevious); }
    KindCapture(const KindCapture &) = delete;
    KindCapture &operator=(const KindCapture &) = delete;

    std::vector<std::pair<TUserMessageKind, QString>> Messages;

private:
    TUserMessageHandler FPrevious;
};

// A GPX track of Points points north along 19 E from 48 N, Km long.
QByteArray TrackGpx(double Km, int Points = 5)
{
    QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><trkseg>\n";
    const double degrees = Km / GeoDistanceKm(19.0, 48.0, 19.0, 49.0);
    for (int i = 0; i < Points; ++i)
        gpx += QStringLiteral("<trkpt lat=\"%1\" lon=\"19\"><ele>%2</ele></trkpt>\n")
                   .arg(48.0 + degrees * i / (Points - 1), 0, 'f', 9)
                   .arg(300 + i % 50)
                   .toUtf8();
    return gpx + "</trkseg></trk></gpx>\n";
}

class OpenFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        OnlineMode = false; // no test reaches a tile server
        ASSERT_TRUE(Folder.isValid());
        window = std::make_unique<TFrmMain>(&Secrets);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        Panel().AskFilesToOpen = [this] { return Chosen; };
    }
    void TearDown() override
    {
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    TFraLayers &Panel() { return *window->PanelLayers; }
    TKxDisplayMaps &Map() { return *window->KxDisplayMaps; }

    QString WriteFile(const QString &Name, const QByteArray &Content)
    {
        const QString path = Folder.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Content);
        return path;
    }
    void OpenByDialog(const QStringList &Files)
    {
        Chosen = Files;
        QTest::mouseClick(window->ImgOpen, Qt::LeftButton);
    }
    TMapLayer *LayerNamed(const QString &Name)
    {
        for (const auto &layer : Map().Layers)
            if (layer->Name == Name)
                return layer.get();
        return nullptr;
    }
    QString MessageBarText() const
    {
        return window->RctMessageBox->isVisible() ? window->LblMessageBox->text() : QString();
    }
    // Where a place lies on the screen as painted now.
    QPointF OnScreen(float Lon, float Lat)
    {
        (void)Map().grab();
        const TViewTransform view = Map().ViewTransform();
        return {view.LonToPx(Lon), view.LatToPx(Lat)};
    }
    // The middle of the part of the map the docked left panel leaves.
    qreal UncoveredMiddle()
    {
        const int covered = window->PnlLeft->geometry().right() + 1;
        return (covered + Map().width()) / 2.0;
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
    QTemporaryDir Folder;
    QStringList Chosen;
};

// Of seven files chosen together, two open; the five others add no layer and are told in
// one message, each line naming its file and saying what is wrong.
TEST_F(OpenFiles, EveryFileIsTriedAndWhatFailedIsToldOnceALinePerFile)
{
    const QStringList files{
        WriteFile(QStringLiteral("first.gpx"), TrackGpx(2)),
        Folder.filePath(QStringLiteral("missing.gpx")),
        WriteFile(QStringLiteral("roads.shp"), "this is no shapefile"),
        WriteFile(QStringLiteral("empty.gpx"), {}),
        WriteFile(QStringLiteral("fixes.nmea"), "$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"),
        WriteFile(QStringLiteral("broken.mbtiles"), "no database"),
        WriteFile(QStringLiteral("last.gpx"), TrackGpx(4)),
    };
    const int before = Map().Layers.Count();
    KindCapture messages;
    OpenByDialog(files);

    ASSERT_EQ(Map().Layers.Count(), before + 2);
    EXPECT_NE(LayerNamed(QStringLiteral("first.gpx")), nullptr);
    EXPECT_NE(LayerNamed(QStringLiteral("last.gpx")), nullptr);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].first, TUserMessageKind::Error);
    EXPECT_EQ(messages.Messages[0].second.split(QLatin1Char('\n')),
              (QStringList{
                  QStringLiteral("missing.gpx: The file cannot be opened (No such file or directory)."),
                  QStringLiteral("roads.shp: Not SHP file"),
                  QStringLiteral("empty.gpx: The file holds nothing this program can show: it is empty."),
                  QStringLiteral("fixes.nmea: The file holds nothing this program can show: it has no RMC sentences, "
                                 "the ones that give positions."),
                  QStringLiteral("broken.mbtiles: The file is no MBTiles file, or it cannot be read."),
              }));
    EXPECT_EQ(MessageBarText(), QStringLiteral("Tracklog distance 4 km")) << "the last file that opened";
    const QStringList items = ListedItems(*Panel().LsbTracklogs);
    EXPECT_FALSE(items.contains(QStringLiteral("missing.gpx (0/0)")));
}

// Files opened later add their rows below the rows already listed, which stay as they were
// (a row per file, not the whole list again for each), in the order the files were chosen.
TEST_F(OpenFiles, LaterFilesAddTheirRowsAndLeaveTheListedRowsAlone)
{
    OpenByDialog({WriteFile(QStringLiteral("a.gpx"), TrackGpx(1)), WriteFile(QStringLiteral("b.gpx"), TrackGpx(2))});
    QListWidget &list = *Panel().LsbTracklogs;
    const int listed = list.count();
    ASSERT_GE(listed, 2);
    constexpr int Mark = Qt::UserRole + 77;
    for (int i = 0; i < listed; ++i)
        list.item(i)->setData(Mark, i);

    OpenByDialog({WriteFile(QStringLiteral("c.gpx"), TrackGpx(3)), WriteFile(QStringLiteral("d.gpx"), TrackGpx(4)),
                  WriteFile(QStringLiteral("e.gpx"), TrackGpx(5))});

    ASSERT_EQ(list.count(), listed + 3);
    for (int i = 0; i < listed; ++i)
        EXPECT_EQ(list.item(i)->data(Mark), QVariant(i)) << "row " << i << " was made anew";
    const QStringList items = ListedItems(list);
    EXPECT_TRUE(items[listed].startsWith(QStringLiteral("c.gpx")));
    EXPECT_TRUE(items[listed + 1].startsWith(QStringLiteral("d.gpx")));
    EXPECT_TRUE(items[listed + 2].startsWith(QStringLiteral("e.gpx")));
    EXPECT_TRUE(Map().updatesEnabled()) << "the map paints again once the files are open";
}

// A file that would need more memory than the system has free is refused before it is
// read, saying how much it needs: compressed PBF blocks need many times their bytes.
TEST(MemoryShortfall, AFileThatNeedsMoreMemoryThanIsFreeIsRefusedBeforeReading)
{
    constexpr qint64 MB = 1024 * 1024;
    const struct {
        const char *File;
        qint64 FileMB;
        qint64 FreeMB;
        const char *Told; // empty: read
    } cases[] = {
        {"/data/country.osm.pbf", 1000, 8000, "country.osm.pbf: Opening it needs about 16000 MB of memory, and only "
                                              "8000 MB are free."},
        {"/data/city.osm.pbf", 100, 8000, ""},
        {"/data/season.gpx", 1000, 1500, "season.gpx: Opening it needs about 2000 MB of memory, and only 1500 MB are free."},
        {"/data/ride.gpx", 700, 1500, ""},
        {"/data/country.osm.pbf", 1000, 0, ""}, // nobody can tell what is free: read as before
    };
    for (const auto &c : cases)
        EXPECT_EQ(MemoryShortfall(QString::fromLatin1(c.File), c.FileMB * MB, c.FreeMB * MB), QString::fromLatin1(c.Told))
            << c.File << " " << c.FreeMB;
}

// A GPX file cut short keeps the points read, and the user hears that it may be incomplete.
TEST_F(OpenFiles, ACutShortFileKeepsWhatWasReadAndIsToldAsAWarning)
{
    const QByteArray whole = TrackGpx(3, 10);
    const QByteArray cut = whole.left(whole.indexOf("<trkpt", whole.indexOf("<trkpt") + 1) + 1);
    KindCapture messages;
    OpenByDialog({WriteFile(QStringLiteral("cut.gpx"), cut)});
    auto *layer = dynamic_cast<TMapVectorLayer *>(LayerNamed(QStringLiteral("cut.gpx")));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->MapVectors.size(), 1u);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].first, TUserMessageKind::Warning);
    EXPECT_EQ(messages.Messages[0].second, QStringLiteral("cut.gpx ends early: it may be incomplete"));
}

// What was opened shows in the middle of the part of the map the docked panel leaves.
TEST_F(OpenFiles, AnOpenedFileShowsInThePartOfTheMapThePanelLeaves)
{
    OpenByDialog({WriteFile(QStringLiteral("walk.gpx"), TrackGpx(5))});
    ASSERT_NE(LayerNamed(QStringLiteral("walk.gpx")), nullptr);
    ASSERT_TRUE(window->PnlLeft->isVisible());
    const double middleLat = 48.0 + 2.5 / GeoDistanceKm(19.0, 48.0, 19.0, 49.0);
    EXPECT_NEAR(OnScreen(19.0f, static_cast<float>(middleLat)).x(), UncoveredMiddle(), 2);
}

// An MBTiles file whose tiles lie only at zooms the map never shows says so when opened,
// and its bounds give "Zoom to extents".
TEST_F(OpenFiles, AnMbTilesFileOutsideTheMapsZoomsSaysSoAndZoomsToItsBounds)
{
    const QString path = Folder.filePath(QStringLiteral("world.mbtiles"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TABLE metadata (name text, value text);"
                               "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer,"
                               " tile_data blob);"
                               "INSERT INTO metadata VALUES ('bounds', '16.5,47.5,17.5,48.5');"
                               "INSERT INTO tiles VALUES (0, 0, 0, x'00'), (2, 2, 2, x'00');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    KindCapture messages;
    OpenByDialog({path});
    TMapLayer *layer = LayerNamed(QStringLiteral("world.mbtiles"));
    ASSERT_NE(layer, nullptr) << "the layer stays: the user chose it";
    ASSERT_EQ(messages.Messages.size(), 1u);
    ASSERT_GT(Map().ZoomMin, 2);
    EXPECT_EQ(messages.Messages[0].second, QStringLiteral("world.mbtiles: Its tiles are for zooms 0 to 2, and the map "
                                                          "shows zooms %1 to %2: nothing of it can be seen.")
                                               .arg(Map().ZoomMin)
                                               .arg(Map().ZoomMax));

    Map().SetCenter(0, 0, 10); // far from the file's bounds
    TLayerListBoxItem *item = nullptr;
    for (int i = 0; i < Panel().LsbTracklogs->count(); ++i)
        if (&static_cast<TLayerListBoxItem *>(Panel().LsbTracklogs->item(i))->Layer() == layer)
            item = static_cast<TLayerListBoxItem *>(Panel().LsbTracklogs->item(i));
    ASSERT_NE(item, nullptr);
    Panel().LsbTracklogs->setCurrentItem(item);
    Panel().PmnTracklogsPopup();
    EXPECT_TRUE(Panel().MniLayerZoomToExtents->isVisible());
    Panel().MniLayerZoomToExtents->trigger();
    const QPointF middle = OnScreen(17.0f, 48.0f);
    EXPECT_NEAR(middle.x(), UncoveredMiddle(), 2);
    EXPECT_NEAR(middle.y(), Map().height() / 2.0, 2);
}

// The window closing while a large file is read gives the file up: the reader is stopped,
// nothing keeps the program waiting for it, and no layer comes after the window is gone.
TEST_F(OpenFiles, ClosingTheWindowGivesUpTheFilesStillBeingRead)
{
    const QString big = WriteFile(QStringLiteral("big.gpx"), TrackGpx(500, 250000));
    const int before = Map().Layers.Count();
    // Closed from the wait for the file, once its reading has begun.
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (MessageBarText() == QStringLiteral("Opening big.gpx")) {
            closer.stop();
            window->close();
        }
    });
    closer.start();
    KindCapture messages;
    Panel().OpenFiles({big});
    EXPECT_FALSE(closer.isActive()) << "the window was closed during the read";
    EXPECT_EQ(Map().Layers.Count(), before);
    EXPECT_TRUE(messages.Messages.empty());
}

// As the program starts with files on its command line: a missing one keeps none after it
// from loading.
TEST(CommandLineOpening, AMissingFileKeepsNoLaterFileFromLoading)
{
    ClearSettings();
    OnlineMode = false;
    QTemporaryDir folder;
    const QString ridge = folder.filePath(QStringLiteral("Ridge.gpx"));
    {
        QFile gpx(ridge);
        ASSERT_TRUE(gpx.open(QIODevice::WriteOnly));
        gpx.write(TrackGpx(3));
    }
    KindCapture messages;
    MemorySecretStore secrets;
    TFrmMain window(&secrets);
    window.OpenFilesWhenShown({folder.filePath(QStringLiteral("gone.gpx")), ridge});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !messages.Messages.empty(); }, 10000));
    const QStringList items = ListedItems(*window.PanelLayers->LsbTracklogs);
    EXPECT_TRUE(items.contains(QStringLiteral("Ridge.gpx (0/5)"))) << items.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_TRUE(messages.Messages[0].second.startsWith(QStringLiteral("gone.gpx: ")));
    ClearSettings();
    OnlineMode = true;
}

} // namespace
