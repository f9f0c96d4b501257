/*
 * Tests for tile layers of the map control: how a layer turns its source template into tile URLs,
 * which loaded tiles survive a zoom change, and how tiles are fetched, decoded, retried, cancelled
 * and evicted. The URL tests call BuildTileURL on layers made by the map's layer list. The loading
 * tests run a loopback HTTP server whose handler picks its reply from the first path segment,
 * which is the layer name. The handler records every path and can hold requests behind a gate
 * until the test opens it. Each test paints the control by grabbing it, which creates tiles, then
 * pumps the event loop until the tiles settle.
 */
#include "KxDisplayMaps.h"
#include "MapTileLayer.h"

#include <gtest/gtest.h>

namespace {

// Layer adds a new tile layer to the fixture's map with the given template and comma-separated
// switch list; several calls give separate layers in the same map.
class TileLayerUrls : public ::testing::Test {
protected:
    TKxDisplayMaps map;
    TMapTileLayer &Layer(const QString &source, const QString &switches = {})
    {
        TMapTileLayer *layer = map.Layers.CreateTileLayer(QStringLiteral("test"), QStringLiteral("test"));
        layer->SourceURL = source;
        layer->SourceURLSwitch = switches;
        return *layer;
    }
};

// The switch counter belongs to each layer: a's calls give a, b, c, then wrap to a, while b's
// calls in between advance only b's list, so b's second call gives t2.
TEST_F(TileLayerUrls, SwitchValuesAreDealtRoundRobinPerLayer)
{
    TMapTileLayer &a = Layer(QStringLiteral("http://$Switch.tiles.test/$Zoom/$X/$Y.png"), QStringLiteral("a,b,c"));
    TMapTileLayer &b = Layer(QStringLiteral("http://$Switch.other.test/$Zoom/$X/$Y.png"), QStringLiteral("t1,t2"));
    EXPECT_EQ(a.BuildTileURL(283, 176, 9), QStringLiteral("http://a.tiles.test/9/283/176.png"));
    EXPECT_EQ(b.BuildTileURL(1, 2, 3), QStringLiteral("http://t1.other.test/3/1/2.png"));
    EXPECT_EQ(a.BuildTileURL(284, 176, 9), QStringLiteral("http://b.tiles.test/9/284/176.png"));
    EXPECT_EQ(a.BuildTileURL(285, 176, 9), QStringLiteral("http://c.tiles.test/9/285/176.png"));
    EXPECT_EQ(a.BuildTileURL(286, 176, 9), QStringLiteral("http://a.tiles.test/9/286/176.png"));
    EXPECT_EQ(b.BuildTileURL(1, 2, 3), QStringLiteral("http://t2.other.test/3/1/2.png"));
}

// With no list, $Switch is replaced by nothing, so the host becomes ".tiles.test".
TEST_F(TileLayerUrls, EmptySwitchListLeavesAnEmptyValueAndTheCounterAtOne)
{
    TMapTileLayer &layer = Layer(QStringLiteral("http://$Switch.tiles.test/$Zoom/$X/$Y.png"));
    EXPECT_EQ(layer.BuildTileURL(0, 0, 0), QStringLiteral("http://.tiles.test/0/0/0.png"));
    EXPECT_EQ(layer.SourceURLCurrentSwitch, 1);
}

// Column -1 at zoom 3 goes into the URL as is and is not wrapped into the 8 columns of that zoom.
TEST_F(TileLayerUrls, ColumnsAndRowsOutsideTheWorldPassUnchanged)
{
    TMapTileLayer &layer = Layer(QStringLiteral("http://t.test/$Zoom/$X/$Y.png"));
    EXPECT_EQ(layer.BuildTileURL(-1, 9, 3), QStringLiteral("http://t.test/3/-1/9.png"));
}

// For WMS the template is a prefix, and the GetMap parameters with the tile's bounds in degrees
// are appended to it. At zoom 12 column 2268 starts at 2268 * 360 / 4096 - 180 = 19.3359375, and
// one column adds 360 / 4096 = 0.087890625, giving 19.423828125.
TEST_F(TileLayerUrls, WmsRequestsCarryTheWidenedBoundingBox)
{
    TMapTileLayer &layer = Layer(QStringLiteral("http://wms.test/service?"));
    layer.LayerType = TMapLayerType::mtlWMS;
    layer.LayerNameWMS = QStringLiteral("roads");
    layer.LayerFormatWMS = QStringLiteral("image/png");
    EXPECT_EQ(layer.BuildTileURL(0, 0, 0),
              QStringLiteral("http://wms.test/service?request=GetMap&service=WMS&version=1.1.1&layers=roads"
                             "&styles=&srs=EPSG%3A4326&bbox=-180,-85.0511322021484,180,85.0511322021484"
                             "&width=256&height=256&format=image%2Fpng"));
    EXPECT_TRUE(layer.BuildTileURL(2268, 1414, 12)
                    .contains(QStringLiteral("&bbox=19.3359375,48.5166053771973,19.423828125,48.5747909545898&")));
}

// The template already ends with '&', so the parameters follow its own query with no separator
// doubled; ':', ' ', '&', '/', ';' and '=' in the name and format must all come out
// percent-encoded.
TEST_F(TileLayerUrls, WmsLayerNamesAndFormatsAreSentPercentEncoded)
{
    TMapTileLayer &layer = Layer(QStringLiteral("http://wms.test/service?map=a.map&"));
    layer.LayerType = TMapLayerType::mtlWMS;
    layer.LayerNameWMS = QStringLiteral("topp:roads & rivers");
    layer.LayerFormatWMS = QStringLiteral("image/png; mode=8bit");
    const QString url = layer.BuildTileURL(0, 0, 0);
    EXPECT_TRUE(url.startsWith(QStringLiteral("http://wms.test/service?map=a.map&request=GetMap&")));
    EXPECT_TRUE(url.contains(QStringLiteral("&layers=topp%3Aroads%20%26%20rivers&styles=&"))) << qPrintable(url);
    EXPECT_TRUE(url.endsWith(QStringLiteral("&format=image%2Fpng%3B%20mode%3D8bit"))) << qPrintable(url);
}

// Only a host under HQTilesHost is rewritten (a.tiles.project.test lies under tiles.project.test),
// and only its extension changes. EnableHQTiles is read on each call, so the same layer's URL
// changes once the flag is set.
TEST_F(TileLayerUrls, HighQualityTilesSwitchOnlyTheProjectHostToPng)
{
    map.HQTilesHost = QStringLiteral("tiles.project.test");
    TMapTileLayer &project = Layer(QStringLiteral("http://a.tiles.project.test/A/$Zoom/$X/$Y.jpeg"));
    TMapTileLayer &other = Layer(QStringLiteral("http://a.elsewhere.test/$Zoom/$X/$Y.jpeg"));
    EXPECT_TRUE(project.BuildTileURL(1, 1, 1).endsWith(QStringLiteral(".jpeg")));
    map.EnableHQTiles = true;
    EXPECT_TRUE(project.BuildTileURL(1, 1, 1).endsWith(QStringLiteral("/1/1/1.png")));
    EXPECT_TRUE(other.BuildTileURL(1, 1, 1).endsWith(QStringLiteral(".jpeg")));
}

// The test moves from zoom 12 to 14 with no paint in between. Loaded tiles more than one level
// away (11 and 12) must then be gone, those at 13 and 14 kept.
TEST(TileMemory, ChangingZoomDropsLoadedTilesFurtherThanOneLevel)
{
    TKxDisplayMaps map;
    map.SetZoomRange(0, 18);
    map.SetCenter(19.35f, 48.55f, 12);
    TMapTileLayer *layer = map.Layers.CreateTileLayer(QStringLiteral("t"), QStringLiteral("t"));
    for (int z : {11, 12, 13, 14}) {
        // Tiles are put straight into TileIndex under their {x, y, z} key, without painting or
        // fetching.
        layer->TileIndex[{1, 1, z}] = std::make_unique<TMapTile>(&map, layer, 1, 1, z);
        // Only the {1, 1, z} tiles are marked as loaded; the {2, 2, z} ones keep the state a new
        // tile is made with, and the check below expects them at every zoom.
        layer->TileIndex[{1, 1, z}]->Loaded = TMapTileLoadedState::mtlsCache;
        layer->TileIndex[{2, 2, z}] = std::make_unique<TMapTile>(&map, layer, 2, 2, z); // still loading
    }
    map.SetCenter(19.35f, 48.55f, 14);
    for (int z : {11, 12})
        EXPECT_EQ(layer->AcquireTile(1, 1, z), nullptr) << "zoom " << z;
    for (int z : {13, 14})
        EXPECT_NE(layer->AcquireTile(1, 1, z), nullptr) << "zoom " << z;
    for (int z : {11, 12, 13, 14})
        EXPECT_NE(layer->AcquireTile(2, 2, z), nullptr) << "unloaded tiles stay, zoom " << z;
}

} // namespace

#include "EventWait.h"
#include "LoopbackServer.h"
#include "MapGeometry.h"
#include "MessageCapture.h"
#include "TileLoading.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The fixture encodes one plain 256 x 256 image in three formats and serves it for
// /<layer>/<z>/<x>/<y>.png. It centres a 300 x 300 map on the middle of tile 283, 176 at zoom 9.
class TileLayerLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        png = Encoded("PNG");
        jpeg = Encoded("JPEG");
        webp = Encoded("WEBP");
        // The handler runs on the server's threads. A "missing" layer gets 404 every time, a
        // "flaky" one gets 500 on a path's first request, a "held" one waits for the gate, and
        // "garbage" gets HTML labelled as PNG. "jpeg" and "webp" get those encodings, and every
        // other layer gets the PNG.
        server.Server().Get(R"(/(\w+)/(\d+)/(\d+)/(\d+)\.png)", [this](const httplib::Request &req, httplib::Response &res) {
            // Counted before any early return, so failed and held requests count too.
            ++requests;
            {
                const std::lock_guard lock(gateMutex);
                asked.push_back(req.path);
                // Thanks to && the per-path count rises only for the flaky layer; a path's first
                // request sees 1 and fails, and its retry sees 2 and is served.
                if (req.matches[1] == "missing" || (req.matches[1] == "flaky" && ++flakyAsked[req.path] == 1)) {
                    res.status = req.matches[1] == "missing" ? 404 : 500;
                    return;
                }
            }
            // held is raised and announced before the wait, so WaitUntilHeld can see how many
            // requests are parked. After 10 s the handler goes on even if the gate never opened.
            if (req.matches[1] == "held") {
                std::unique_lock lock(gateMutex);
                ++held;
                gateChanged.notify_all();
                gateChanged.wait_for(lock, std::chrono::seconds(10), [this] { return gateOpen; });
            }
            if (req.matches[1] == "garbage")
                res.set_content("<html>this is not an image</html>", "image/png");
            else if (req.matches[1] == "jpeg")
                res.set_content(jpeg.toStdString(), "image/jpeg");
            else if (req.matches[1] == "webp")
                res.set_content(webp.toStdString(), "image/webp");
            else
                res.set_content(png.toStdString(), "image/png");
        });
        server.Start();
        map.resize(300, 300);
        map.CacheFolder = dir.path();
        map.SetZoomRange(0, 18);
        // The centre is the midpoint of columns 283 to 284 and rows 176 to 177 at zoom 9, so the
        // middle of tile 283, 176 lies under pixel 150, 150.
        map.SetCenter(static_cast<float>((TileXToLon(283, 9) + TileXToLon(284, 9)) / 2),
                      static_cast<float>((TileYToLat(176, 9) + TileYToLat(177, 9)) / 2), 9);
    }
    // Requests held at the server return before the map, and the pool that waits for them, goes.
    void TearDown() override
    {
        // OnlineMode and TileFetchLimits are shared by the whole process. They are set back here
        // because single tests turn the mode off or shorten the first retry to 300 ms.
        OpenGate();
        OnlineMode = true;
        TileFetchLimits().FirstRetryMs = 30'000;
    }
    void OpenGate()
    {
        const std::lock_guard lock(gateMutex);
        gateOpen = true;
        gateChanged.notify_all();
    }
    // The predicate is checked again on each notify from the handler; the result is false if fewer
    // than count requests park within 10 s.
    bool WaitUntilHeld(int count)
    {
        std::unique_lock lock(gateMutex);
        return gateChanged.wait_for(lock, std::chrono::seconds(10), [&] { return held >= count; });
    }
    // The layer name becomes the first path segment of the template, which is what selects the
    // handler's reply.
    TMapTileLayer *AddLayer(const char *name)
    {
        TMapTileLayer *layer = map.Layers.CreateTileLayer(QString::fromLatin1(name), QString::fromLatin1(name));
        layer->SourceURL = QString::fromStdString(server.Url("/")) + QString::fromLatin1(name)
            + QStringLiteral("/$Zoom/$X/$Y.png");
        layer->BaseLayer = true;
        return layer;
    }
    // False for a layer with no tiles, so a wait cannot pass before the first paint has created
    // any.
    static bool AllSettled(const TMapTileLayer &layer, TMapTileLoadedState state)
    {
        for (const auto &[key, tile] : layer.TileIndex)
            if (tile->Loaded != state)
                return false;
        return !layer.TileIndex.empty();
    }

    // The fill colour 0xFF2060A0 is what the tests later read back at the map's centre; the lossy
    // formats are compared with a tolerance.
    static QByteArray Encoded(const char *format)
    {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(0xFF2060A0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    QTemporaryDir dir;
    LoopbackServer server;
    QByteArray png, jpeg, webp;
    std::atomic<int> requests{0};
    std::vector<std::string> asked;           // paths, in the order they came
    std::map<std::string, int> flakyAsked;    // "flaky" tiles fail the first time only
    // Requests for the layer "held" wait at the server until the gate opens.
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool gateOpen = false;
    // Number of requests that reached the gate so far; it never goes down, even after the gate
    // opens.
    int held = 0;
    TKxDisplayMaps map;
};

// The first grab creates one tile per cell in view, and each counts once in StatsCacheCount. When
// all are online the layer's cache size must be created tiles times the PNG's size, and the next
// paint shows the fill colour at the centre.
TEST_F(TileLayerLoading, PaintedTilesArriveDecodedAndShowOnTheNextPaint)
{
    TMapTileLayer *layer = AddLayer("osm");
    (void)map.grab();
    const int created = layer->TileCount();
    EXPECT_GT(created, 0);
    EXPECT_EQ(map.StatsCacheCount, created);
    ASSERT_TRUE(ProcessEventsUntil([&] { return AllSettled(*layer, TMapTileLoadedState::mtlsOnline); }));
    EXPECT_EQ(layer->StatsCacheSize, static_cast<std::int64_t>(created) * png.size());
    EXPECT_EQ(map.grab().toImage().pixel(150, 150), 0xFF2060A0u);
    EXPECT_EQ(layer->TileCount(), created); // a tile is requested once
    EXPECT_EQ(requests.load(), created);
}

TEST_F(TileLayerLoading, PngJpegAndWebpTilesAllDecode)
{
    // Each format gets its own layer, which is removed before the next one is added, so each
    // centre check sees only that layer.
    for (const char *format : {"osm", "jpeg", "webp"}) {
        TMapTileLayer *layer = AddLayer(format);
        (void)map.grab();
        ASSERT_TRUE(ProcessEventsUntil([&] { return AllSettled(*layer, TMapTileLoadedState::mtlsOnline); })) << format;
        const QRgb centre = map.grab().toImage().pixel(150, 150);
        EXPECT_NEAR(qRed(centre), 0x20, 6) << format;
        EXPECT_NEAR(qBlue(centre), 0xA0, 6) << format;
        map.Layers.Remove(layer);
    }
}

// Bytes that decode to nothing must leave every tile mtlsNotLoaded once all requests have been
// answered.
TEST_F(TileLayerLoading, BytesThatAreNoImageLeaveTheTileNotLoaded)
{
    TMapTileLayer *layer = AddLayer("garbage");
    (void)map.grab();
    const int created = layer->TileCount();
    ASSERT_TRUE(ProcessEventsUntil([&] { return requests.load() == created; }));
    // Extra time for replies that are already in to be handled before the states are checked.
    ProcessEventsFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(AllSettled(*layer, TMapTileLoadedState::mtlsNotLoaded));
    EXPECT_EQ(map.grab().toImage().pixel(22, 100), 0xFFC0C0C0u); // still the placeholder frame
}

// Every connection the host allows holds a fetch of the layer at the server when it goes,
// the other workers wait for a connection: the tiles still queued or waiting are never
// fetched, and neither those fetches nor the ones under way complete into the freed layer
// (a completion would count its bytes in the map's statistics).
TEST_F(TileLayerLoading, RemovingALayerWhileItsTilesLoadCancelsItsFetchesAndReachesNoFreedTile)
{
    // At 700 x 700 more than 12 tiles are in view, so tiles stay queued behind the fetches that
    // park.
    map.resize(700, 700);
    TMapTileLayer *layer = AddLayer("held");
    (void)map.grab();
    const int created = layer->TileCount();
    // The fetches expected to park: 8, or the per-host connection limit if that is lower.
    const int fetching = std::min(8, MaxConnectionsPerHost.load());
    ASSERT_GT(created, 8 + 4);
    ASSERT_TRUE(WaitUntilHeld(fetching));
    map.Layers.Remove(layer);
    // Held past the workers' next progress report, at which a cancelled fetch stops, so a
    // worker is free again only once the layer's tasks are cancelled.
    ProcessEventsFor(std::chrono::milliseconds(1500));
    OpenGate();
    ProcessEventsFor(std::chrono::milliseconds(300)); // completions on their way arrive
    // Only the parked fetches may have reached the server. StatsCacheSize stays 0 only if no
    // completion counted bytes, while StatsCacheCount still holds the tiles created at the first
    // paint.
    EXPECT_EQ(requests.load(), fetching) << "queued tiles of the removed layer were fetched";
    EXPECT_EQ(map.StatsCacheSize, 0) << "a completion reached the removed layer";
    EXPECT_EQ(map.StatsCacheCount, created);
}

// A cache folder whose parent folder does not exist either must give exactly one message naming
// <CacheFolder>/<layer>.mbtiles. The layer's CacheActive must turn off, and no request may be
// sent.
TEST_F(TileLayerLoading, AStoreThatCannotBeOpenedIsReportedOnceAndTilesStayNotLoaded)
{
    MessageCapture messages;
    map.CacheFolder = dir.filePath(QStringLiteral("no-such-folder/deeper"));
    TMapTileLayer *layer = AddLayer("osm");
    (void)map.grab();
    // The result is not asserted: the size check below catches both no message and more than one.
    ProcessEventsUntil([&] { return !messages.Messages.isEmpty(); }, 2000);
    ASSERT_EQ(messages.Messages.size(), 1);
    EXPECT_EQ(messages.Messages[0], QStringLiteral("Critical error. Can not open or create cache file.\r\nPath: ")
                                        + map.CacheFolder + QStringLiteral("/osm.mbtiles"));
    EXPECT_FALSE(layer->CacheActive);
    EXPECT_EQ(requests.load(), 0);
}

// After two full views are loaded, the budget is set to the first view's decoded size at 4 bytes a
// pixel; with 12 tiles that is 12 * 256 * 256 * 4 = 3,145,728 bytes. The next paint must evict
// down to it and keep the tiles of the view just drawn.
TEST_F(TileLayerLoading, AMemoryBudgetDropsTheLeastRecentlyPaintedTilesOnly)
{
    TMapTileLayer *layer = AddLayer("osm");
    (void)map.grab();
    ASSERT_TRUE(ProcessEventsUntil([&] { return AllSettled(*layer, TMapTileLoadedState::mtlsOnline); }));
    const int firstView = layer->TileCount();
    // pan far east, same zoom: a new set of tiles
    map.SetCenter(map.CurrLon + 40 * map.CurrLonPerPX * 256, map.CurrLat, 9);
    (void)map.grab();
    ASSERT_TRUE(ProcessEventsUntil([&] { return AllSettled(*layer, TMapTileLoadedState::mtlsOnline); }));
    map.TileMemoryBudget = static_cast<std::int64_t>(firstView) * 256 * 256 * 4;
    (void)map.grab();
    EXPECT_LE(layer->LoadedImageBytes(), map.TileMemoryBudget);
    EXPECT_EQ(map.grab().toImage().pixel(150, 150), 0xFF2060A0u); // what this paint drew is kept
}

// Every connection the host allows holds a fetch and the other workers each wait with a
// tile of the first view; a pan across 20 screens then leaves no queued task of the
// screens passed over, so only the workers' tiles and the last view's are ever fetched.
TEST_F(TileLayerLoading, AFastPanDropsTheQueuedTasksOfTilesThatLeftTheViewBeforeTheyStart)
{
    // Up to 8 fetches park at the gate, then the view moves 20 times by its own width, with a
    // paint after each move.
    map.resize(700, 700);
    TMapTileLayer *layer = AddLayer("held");
    (void)map.grab();
    ASSERT_TRUE(WaitUntilHeld(std::min(8, MaxConnectionsPerHost.load())));
    for (int screen = 1; screen <= 20; ++screen) {
        map.SetCenter(map.CurrLon + 700 * map.CurrLonPerPX, map.CurrLat, 9);
        (void)map.grab();
    }
    std::vector<TMapTileRecord> lastView;
    // Tiles whose LastPaint equals the paint count are those drawn by the final grab.
    for (const auto &[key, tile] : layer->TileIndex)
        if (tile->LastPaint == map.PaintCount())
            lastView.push_back(key);
    OpenGate();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return std::all_of(lastView.begin(), lastView.end(), [&](const TMapTileRecord &key) {
            const TMapTile *tile = layer->AcquireTile(key.X, key.Y, key.Z);
            return tile && tile->Loaded == TMapTileLoadedState::mtlsOnline;
        });
    }));
    ProcessEventsFor(std::chrono::milliseconds(300));
    const int workers = 8; // the tasks the pool's workers had already taken
    // The limit is the 8 tasks already taken plus one request per tile of the last view; any task
    // left over from the screens in between would go past it.
    EXPECT_LE(requests.load(), workers + static_cast<int>(lastView.size()));
}

// Past the antimeridian at zoom 4 the walk paints columns 16 and more: placeholders that
// no server is asked for.
TEST_F(TileLayerLoading, TilesOutsideTheWorldKeepTheirPlaceholderAndAreNeverRequested)
{
    // Zoom 4 has 16 columns and 16 rows, numbered 0 to 15.
    const auto InZoom4World = [](int x, int y) { return x >= 0 && x < 16 && y >= 0 && y < 16; };
    // At 179.9 E the antimeridian lies almost at the view's middle, so the eastern half falls in
    // columns 16 and above.
    map.SetCenter(179.9f, 0.0f, 4);
    TMapTileLayer *layer = AddLayer("osm");
    (void)map.grab();
    int outside = 0, inside = 0;
    for (const auto &[key, tile] : layer->TileIndex)
        ++(InZoom4World(key.X, key.Y) ? inside : outside);
    ASSERT_GT(outside, 0);
    // The wait is for all the inside tiles' requests; the pause after it gives a late outside
    // request time to arrive.
    ASSERT_TRUE(ProcessEventsUntil([&] { return requests.load() >= inside; }));
    ProcessEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(requests.load(), inside);
    for (const std::string &path : asked) {
        const QStringList parts = QString::fromStdString(path).chopped(4).split(QLatin1Char('/')); // "", osm, 4, x, y
        ASSERT_EQ(parts.size(), 5) << path;
        EXPECT_TRUE(InZoom4World(parts[3].toInt(), parts[4].toInt())) << path;
    }
    const QImage shown = map.grab().toImage();
    const int east = static_cast<int>(std::lround(150 - map.CenterTileOffsetX + 256)); // column 16's west edge
    ASSERT_LT(east, 300);
    EXPECT_EQ(shown.pixel(east, 150), 0xFFC0C0C0u) << "column 16 keeps its placeholder frame";
}

// A tile that failed is asked again once its wait is over while it is in view, found by a
// timer rather than by painting again and again; one the server does not have is not.
TEST_F(TileLayerLoading, AFailedTileInViewIsAskedAgainWhenItsWaitEnds)
{
    // A 300 ms first wait lets each flaky tile's second request arrive well within the 5 s wait
    // below.
    TileFetchLimits().FirstRetryMs = 300;
    TMapTileLayer *flaky = AddLayer("flaky");
    TMapTileLayer *missing = AddLayer("missing");
    // Shown rather than grabbed, so the control paints on its own and the test can count those
    // paints.
    map.show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return AllSettled(*flaky, TMapTileLoadedState::mtlsOnline); }, 5000));
    const std::uint64_t paints = map.PaintCount();
    // The limit allows fewer than three paints per flaky tile, plus 10, while waiting for the
    // retries.
    EXPECT_LT(paints, 3u * static_cast<std::uint64_t>(flaky->TileCount()) + 10) << "painted while waiting";
    ProcessEventsFor(std::chrono::milliseconds(700));
    EXPECT_LE(map.PaintCount(), paints + 2) << "painted while nothing was due";
    // asked is written by the server's threads, so it is read under the same lock.
    const std::lock_guard lock(gateMutex);
    // A missing tile is asked once and never again, and a flaky one exactly twice: the failure,
    // then the retry.
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [](const std::string &path) { return path.starts_with("/missing/"); }),
              missing->TileCount());
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [](const std::string &path) { return path.starts_with("/flaky/"); }),
              2 * flaky->TileCount());
}

TEST_F(TileLayerLoading, GoingOnlineAgainAsksForTheTilesThatFailedOffline)
{
    // With the mode off, tiles are created and their tasks end without a request; a second grab
    // must not ask for them either.
    OnlineMode = false;
    TMapTileLayer *layer = AddLayer("osm");
    (void)map.grab();
    ProcessEventsFor(std::chrono::milliseconds(300)); // the tasks end without asking
    (void)map.grab();
    ProcessEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(requests.load(), 0);
    OnlineMode = true;
    // Going online alone is not enough: OnlineModeChanged(true) and a paint must make each tile be
    // asked for exactly once.
    map.OnlineModeChanged(true);
    (void)map.grab();
    EXPECT_TRUE(ProcessEventsUntil([&] { return AllSettled(*layer, TMapTileLoadedState::mtlsOnline); }));
    EXPECT_EQ(requests.load(), layer->TileCount());
}

} // namespace
