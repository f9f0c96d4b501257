// The OSM area download into a new layer and the hand-off to the web editor and JOSM, with
// the API's answers served on the loopback address and the browser replaced.
#include "AppTestSupport.h"
#include "ListTexts.h"
#include "UrlRecorder.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "LoadConfig.h"
#include "LoopbackServer.h"
#include "MapContextMenu.h"
#include "MapVectorLayer.h"
#include "MessageCapture.h"
#include "OnlineServices.h"
#include "NumberFormat.h"
#include "OsmArea.h"
#include "TestData.h"
#include "TileLoading.h"
#include "panels/LayersPanel.h"
#include "panels/SearchPanel.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

namespace {

// The coordinates go out as the exact values of the floats, printed to fifteen significant digits.
// So 17.1f becomes 17.1000003814697, while 17.25 and 48.125 fit a float exactly and print short.
// The API's bbox order is left, bottom, right, top.
TEST(OsmAddresses, NumbersAreTheSinglePrecisionValuesWithFifteenDigits)
{
    const TRectF area{17.1f, 48.2f, 17.25f, 48.125f}; // left, top, right, bottom
    // The rectangle's bottom, 48.125, comes second in the bbox and its top comes last.
    EXPECT_EQ(OsmApiMapUrl(QStringLiteral("https://api.test"), area),
              QStringLiteral("https://api.test/api/0.6/map?bbox=17.1000003814697,48.125,17.25,48.2000007629395"));
    EXPECT_EQ(OsmApiMapUrl(QStringLiteral("api.test/"), area).left(36), QStringLiteral("https://api.test/api/0.6/map?bbox=17"))
        << "a host without scheme is reached over HTTPS";
    // The arguments are zoom, latitude and longitude, and they come out in that order after
    // "map=".
    EXPECT_EQ(OsmEditorUrl(QStringLiteral("https://www.osm.test"), 15, 48.5f, 19.25f),
              QStringLiteral("https://www.osm.test/edit#map=15/48.5/19.25"));
    // Left, right, top, bottom: not the API's order.
    EXPECT_EQ(JosmLoadAndZoomUrl(QStringLiteral("127.0.0.1:8111"), area),
              QStringLiteral("http://127.0.0.1:8111/load_and_zoom?left=17.1000003814697&right=17.25"
                             "&top=48.2000007629395&bottom=48.125"));
}

TEST(OsmAddresses, AreasBeyondTheApiLimitAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        TRectF Area;
        bool TooLarge;
    } cases[] = {
        {{17.0f, 48.5f, 17.5f, 48.0f}, false},  // exactly 0.25
        {{17.0f, 48.5f, 17.51f, 48.0f}, true},
        {{17.5f, 48.0f, 17.0f, 48.5f}, false},  // corners in any order
        {{-180.0f, 85.0f, 180.0f, -85.0f}, true},
        {{17.0f, 48.0f, 17.0f, 48.0f}, false},  // a point
        {{nan, 48.5f, 17.5f, 48.0f}, true},
        {{17.0f, std::numeric_limits<float>::infinity(), 17.5f, 48.0f}, true},
    };
    // On failure the four coordinates are printed, because the rows have no names.
    for (const auto &c : cases)
        EXPECT_EQ(OsmAreaTooLarge(c.Area), c.TooLarge) << c.Area.Left << " " << c.Area.Top << " " << c.Area.Right << " " << c.Area.Bottom;
}

// One canned answer of the map API. DelayMs is how long the handler holds the request before it
// answers. The default is a 200 with an empty body.
struct Served {
    int Status = 200;
    std::string Body;
    int DelayMs = 0;
};

// A file that cannot be opened yields an empty array, which then becomes an empty answer body.
QByteArray ReadAll(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixture serves the map API from a queue of canned answers. It also serves a fixed place
// search and a fixed route on the same loopback server. It then builds the main window and points
// the OSM API host at that server.
class OsmArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings are cleared before the window is built, so no earlier test's hosts or layers
        // carry over.
        ClearSettings();
        OnlineMode = false; // no tiles
        // The handler runs on the server's thread, so the queue and the request log are only
        // touched under the mutex.
        server.Server().Get("/api/0.6/map", [this](const httplib::Request &req, httplib::Response &res) {
            Served answer;
            {
                std::lock_guard lock(mutex);
                // The target is the path plus query, which tests compare with OsmApiMapUrl's
                // output.
                asked.push_back(req.target);
                // The queue is taken from the front, but its last answer is kept and repeated for
                // every later request. An empty queue gives a 200 with an empty body. Answer({503,
                // 200}) therefore yields a 503 first and then 200 for all that follow.
                answer = answers.empty() ? Served{} : answers.front();
                if (answers.size() > 1)
                    answers.erase(answers.begin());
            }
            // The delay is slept in 10 ms steps and checks the atomic flag each time. Setting
            // released ends even a 30000 ms hold within one step.
            for (int waited = 0; waited < answer.DelayMs && !released; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = answer.Status;
            res.set_content(answer.Body, "text/xml; charset=utf-8");
        });
        // This serves the Nominatim search that tests point here; it always answers one place.
        server.Server().Get("/search", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"([{"display_name":"Praha","lat":"50.08","lon":"14.43"}])", "application/json");
        });
        // This serves the routing request with a route of two coordinates, so a route can finish
        // while the API is silent.
        server.Server().Get("/api/1.0/gosmore.php", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("<kml><coordinates>\n14.4,51.1\n14.5,51.2\n</coordinates></kml>", "text/xml");
        });
        // The server must be running before the window exists and before the API host is pointed
        // at it.
        server.Start();
        // Secrets is declared before window, so the store outlives the window that holds its
        // address.
        window = std::make_unique<TFrmMain>(&Secrets);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        AppConfig().Hosts.OsmApi = QString::fromStdString(server.Url(""));
        // At zoom 15 the visible area stays under the 0.25 square degree limit, so downloads here
        // are not refused.
        Map().SetCenter(14.42f, 51.18f, 15);
        // The repaint comes right away, because tests read ViewportLatLon straight after setup.
        Map().repaint();
    }
    void TearDown() override
    {
        // The flag is set before the window goes, so a handler still inside its delay answers and
        // the server can stop.
        released = true;
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    TKxDisplayMaps &Map() { return *window->KxDisplayMaps; }
    TOnlineServices &Services() { return static_cast<TOnlineServices &>(*window->OnlineServices); }
    // This replaces the whole queue, including the answer that would otherwise repeat.
    void Answer(std::vector<Served> Answers)
    {
        std::lock_guard lock(mutex);
        answers = std::move(Answers);
    }
    // This returns a copy under the lock, since the server thread may still be appending.
    std::vector<std::string> Asked()
    {
        std::lock_guard lock(mutex);
        return asked;
    }
    // The map menu's command, waited for to its end.
    void Download()
    {
        // This spins the event loop until no download is under way. A failed ASSERT here ends only
        // this helper, not the calling test.
        window->MapMenu->MniDownloadOSMArea->trigger();
        ASSERT_TRUE(ProcessEventsUntil([&] { return !Services().DownloadUnderWay(); }));
    }
    // A hidden bar reads as an empty string, so tests compare with QString() to mean no bar.
    QString Bar() const { return window->RctMessageBox->isVisible() ? window->LblMessageBox->text() : QString(); }
    // Only vector layers named "OSM" are collected, in the map's layer order.
    std::vector<TMapVectorLayer *> OsmLayers()
    {
        std::vector<TMapVectorLayer *> found;
        for (const auto &layer : Map().Layers)
            if (auto *vector = dynamic_cast<TMapVectorLayer *>(layer.get()); vector && vector->Name == QStringLiteral("OSM"))
                found.push_back(vector);
        return found;
    }
    // Entries read like "OSM (0/904)", the name followed by two counts.
    QStringList ListedLayers() const { return ListedItems(*window->PanelLayers->LsbTracklogs); }

    // The server is the first member, so it is destroyed last, after the window.
    LoopbackServer server;
    std::mutex mutex;
    std::vector<Served> answers;
    std::vector<std::string> asked;
    std::atomic<bool> released{false}; // ends every delay at once
    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
    MessageCapture messages;
};

TEST_F(OsmArea, TheVisibleAreaBecomesALayerOsmAndTheViewStays)
{
    REQUIRE_TESTDATA(path, "osm/graphhopper_bautzen.osm");
    Answer({{200, ReadAll(path).toStdString()}});
    // The view is taken before the click, because the request must be for the area visible then.
    const TRectF view = Map().ViewportLatLon;
    const float lon = Map().CurrLon, lat = Map().CurrLat;
    Download();

    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(QString::fromStdString(Asked().front()), OsmApiMapUrl(QStringLiteral("http://h"), view).mid(8));
    ASSERT_EQ(OsmLayers().size(), 1u);
    const TMapVectorLayer &layer = *OsmLayers().front();
    // 904 is the point count of the file's 97 ways; no markers come from it.
    EXPECT_EQ(layer.MapVectors.size(), 904u) << "every way's points (97 ways)";
    EXPECT_TRUE(layer.MapMarkers.empty());
    EXPECT_TRUE(layer.OSMStyle);
    EXPECT_FALSE(layer.Modified()) << "downloaded data is no unsaved work";
    // The new layer must be the last of the map's layers.
    EXPECT_EQ(Map().Layers[Map().Layers.Count() - 1], &layer) << "appended to the map's layers";
    EXPECT_TRUE(ListedLayers().contains(QStringLiteral("OSM (0/904)")));
    EXPECT_EQ(Map().CurrLon, lon);
    EXPECT_EQ(Map().CurrLat, lat);
    EXPECT_EQ(Map().CurrZoomInt(), 15);
    EXPECT_EQ(Bar(), QString()) << "the bar goes once the layer is there";
    EXPECT_TRUE(messages.Messages.isEmpty());
}

// The one queued answer repeats, so every download here gets the same file.
TEST_F(OsmArea, EachDownloadAddsItsOwnLayerEvenWhenAskedTogether)
{
    REQUIRE_TESTDATA(path, "osm/josm_user-sample.osm");
    Answer({{200, ReadAll(path).toStdString()}});
    Download();
    Download();
    ASSERT_EQ(OsmLayers().size(), 2u);
    EXPECT_EQ(Asked().size(), 2u);

    // These calls skip the waiting helper, so the second starts before the first is answered.
    window->MapMenu->DownloadOsmArea();
    window->MapMenu->DownloadOsmArea(); // before the first has answered
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Services().DownloadUnderWay(); }));
    // Two requests for the same area under way at once may share one run of the pool, so
    // the API is asked once or twice; each click still gets its own layer.
    EXPECT_GE(Asked().size(), 3u);
    EXPECT_LE(Asked().size(), 4u);
    ASSERT_EQ(OsmLayers().size(), 4u);
    // Each of the four layers holds the whole file, 62 points, whether or not its request was
    // shared.
    for (const TMapVectorLayer *layer : OsmLayers())
        EXPECT_EQ(layer->MapVectors.size(), 62u);
    EXPECT_EQ(ListedLayers().count(QStringLiteral("OSM (0/62)")), 4);
    EXPECT_EQ(Bar(), QString());
}

TEST_F(OsmArea, AnErrorAnswerShowsWhatTheApiSaidAndAddsNoLayer)
{
    // The server starts and stops inside this block, which leaves an address with nothing
    // listening to stand for an unreachable API.
    QString closed;
    {
        LoopbackServer gone;
        gone.Start();
        closed = QString::fromStdString(gone.Url(""));
    }
    const struct {
        const char *Name;
        Served Reply;
        QString Bar;
        bool Reachable = true;
    } cases[] = {
        {"bandwidth limit", {509, "You have downloaded too much data. Please try again later."},
         QStringLiteral("You have downloaded too much data. Please try again later.")},
        {"too many nodes", {400, "You requested too many nodes (limit is 50000). Either request a smaller area, or use planet.osm\n"},
         QStringLiteral("You requested too many nodes (limit is 50000). Either request a smaller area, or use planet.osm")},
        {"no text", {503, ""}, QStringLiteral("OpenStreetMap API answered with HTTP status 503.")},
        {"a proxy's page", {502, "<html><body>Bad gateway</body></html>"}, QStringLiteral("OpenStreetMap API answered with HTTP status 502.")},
        {"unreachable", {}, QStringLiteral("OpenStreetMap API cannot be reached (127.0.0.1:%1).").arg(QUrl(closed).port()), false},
    };
    for (const auto &c : cases) {
        Answer({c.Reply});
        // Each case sets the host again, so the unreachable case leaves the others untouched.
        AppConfig().Hosts.OsmApi = c.Reachable ? QString::fromStdString(server.Url("")) : closed;
        Download();
        EXPECT_EQ(Bar(), c.Bar) << c.Name;
        // The red in the bar's style sheet marks the message as an error.
        EXPECT_NE(window->RctMessageBox->styleSheet().indexOf(QStringLiteral("#ff0000"), 0, Qt::CaseInsensitive), -1)
            << c.Name << ": the error kind";
        EXPECT_TRUE(OsmLayers().empty()) << c.Name;
    }
    EXPECT_TRUE(messages.Messages.isEmpty());
}

TEST_F(OsmArea, AnAreaOverTheLimitIsRefusedWithoutARequest)
{
    // At zoom 9 the view is many times larger than the limit.
    Map().SetCenter(17.1f, 48.1f, 9);
    Map().repaint();
    // This checks the premise first, so a changed window size shows here and not as a wrong
    // refusal.
    ASSERT_GT((Map().ViewportLatLon.Right - Map().ViewportLatLon.Left) * (Map().ViewportLatLon.Top - Map().ViewportLatLon.Bottom), 0.25f);
    window->MapMenu->DownloadOsmArea();
    // The refusal happens inside the call itself: nothing is under way when it returns.
    EXPECT_FALSE(Services().DownloadUnderWay());
    EXPECT_EQ(Bar(), QStringLiteral("Zoom in: the area is too large to download (limit 0.25 square degrees)."));
    // Events run for 200 ms so that a request sent late would still reach the log.
    ProcessEventsFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(Asked().empty());
    EXPECT_TRUE(OsmLayers().empty());
}

TEST_F(OsmArea, AReaderErrorIsReportedAndKeepsWhatWasRead)
{
    // Node 1 comes twice; the reader fails at the second one, after the two nodes and the way are
    // read.
    Answer({{200, "<osm version=\"0.6\"><node id=\"1\" lat=\"51.1\" lon=\"14.4\"/><node id=\"2\" lat=\"51.2\" lon=\"14.5\"/>"
                  "<way id=\"9\"><nd ref=\"1\"/><nd ref=\"2\"/></way><node id=\"1\" lat=\"0\" lon=\"0\"/></osm>"}});
    Download();
    EXPECT_EQ(messages.Messages, QStringList{QStringLiteral("Duplicates not allowed")});
    ASSERT_EQ(OsmLayers().size(), 1u);
    // The two points of way 9 are kept, and the layer is still added.
    EXPECT_EQ(OsmLayers().front()->MapVectors.size(), 2u);
    EXPECT_TRUE(ListedLayers().contains(QStringLiteral("OSM (0/2)")));
    EXPECT_EQ(Bar(), QString());
}

TEST_F(OsmArea, TheWindowWorksWhileASlowAnswerIsAwaited)
{
    REQUIRE_TESTDATA(path, "osm/josm_user-sample.osm");
    // The answer is held for 800 ms while the window is driven.
    Answer({{200, ReadAll(path).toStdString(), 800}});
    window->MapMenu->DownloadOsmArea();
    EXPECT_EQ(Bar(), QStringLiteral("Downloading OSM data..."));
    // The bar is orange while the download runs, in contrast to the red of errors.
    EXPECT_NE(window->RctMessageBox->styleSheet().indexOf(QStringLiteral("#ffa500"), 0, Qt::CaseInsensitive), -1);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    const float lon = Map().CurrLon;
    // Five 20 ms ticks must come while the handler is still holding its answer, which shows the
    // event loop is not blocked.
    EXPECT_TRUE(ProcessEventsUntil([&] { return ticks >= 5; }, 600)) << "timers fire while the API thinks";
    QTest::keyClick(&Map(), Qt::Key_Right); // and the map still moves
    EXPECT_TRUE(ProcessEventsUntil([&] { return Map().CurrLon != lon; }, 500));
    EXPECT_TRUE(Services().DownloadUnderWay());
    EXPECT_TRUE(OsmLayers().empty());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Services().DownloadUnderWay(); }));
    EXPECT_EQ(OsmLayers().size(), 1u);
}

// An API that takes the request and says nothing holds up neither a search nor a route,
// the bar comes back to the download once the search is done, and Escape ends the
// download: no layer comes of it.
TEST_F(OsmArea, ASilentApiHoldsUpNoSearchOrRouteAndEscapeEndsTheDownload)
{
    REQUIRE_TESTDATA(path, "osm/josm_user-sample.osm");
    // A 30000 ms hold stands for an API that says nothing; only setting released ends it.
    Answer({{200, ReadAll(path).toStdString(), 30000}});
    // Search and routing go to the same server, whose own handlers answer at once.
    AppConfig().Hosts.NominatimSearch = QString::fromStdString(server.Url(""));
    AppConfig().Hosts.YoursRouting = QString::fromStdString(server.Url(""));
    window->MapMenu->DownloadOsmArea();
    // This waits until the API has the request, so the search and route start while it is held.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Asked().size() == 1; })) << "the API has the request";

    window->PanelSearch->Search(QStringLiteral("Praha"), true);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !window->PanelSearch->Requests().Busy(); }, 3000));
    EXPECT_EQ(window->PanelSearch->ItemTexts(), QStringList{QStringLiteral("Praha")});
    // The search's own message replaced the bar, and the download's message must come back after
    // it.
    EXPECT_EQ(Bar(), QStringLiteral("Downloading OSM data...")) << "the download's message is back";

    window->LayerRouting->AddMarker(14.4f, 51.1f);
    window->LayerRouting->AddMarker(14.5f, 51.2f);
    window->RoutePlanner->ComputeRoute();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !window->LayerRouting->MapVectors.empty(); }, 3000));
    EXPECT_TRUE(Services().DownloadUnderWay());

    QTest::keyClick(window.get(), Qt::Key_Escape);
    // Escape cancels at once, with no event processing needed.
    EXPECT_FALSE(Services().DownloadUnderWay());
    EXPECT_EQ(Bar(), QString());
    // The held answer is let go and given 300 ms to arrive; a cancelled download must not turn it
    // into a layer.
    released = true;
    ProcessEventsFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(OsmLayers().empty());
    EXPECT_TRUE(messages.Messages.isEmpty());
}

// The bar's close button cancels the download it reports; the download's failure stays
// until closed or until a later download succeeds.
TEST_F(OsmArea, TheBarCancelsTheDownloadItShowsAndAFailureStaysUntilADownloadSucceeds)
{
    REQUIRE_TESTDATA(path, "osm/josm_user-sample.osm");
    Answer({{200, ReadAll(path).toStdString(), 30000}});
    window->MapMenu->DownloadOsmArea();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Asked().size() == 1; }));
    // The bar's only tool button is its close button.
    auto *close = window->RctMessageBox->findChild<QToolButton *>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->toolTip(), QStringLiteral("Cancel"));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(Services().DownloadUnderWay());
    EXPECT_EQ(Bar(), QString());
    released = true;
    ProcessEventsFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(OsmLayers().empty());

    // The flag is reset so the next answers are not cut short, and search is pointed here for the
    // second half.
    released = false;
    AppConfig().Hosts.NominatimSearch = QString::fromStdString(server.Url(""));
    // The first download gets the 503, and every later one gets the file.
    Answer({{503, ""}, {200, ReadAll(path).toStdString()}});
    Download();
    EXPECT_EQ(Bar(), QStringLiteral("OpenStreetMap API answered with HTTP status 503."));
    window->PanelSearch->Search(QStringLiteral("Praha"), true); // another operation comes and goes
    ASSERT_TRUE(ProcessEventsUntil([&] { return !window->PanelSearch->Requests().Busy(); }));
    // A search that starts and ends must not clear the failure.
    EXPECT_EQ(Bar(), QStringLiteral("OpenStreetMap API answered with HTTP status 503."));
    Download();
    EXPECT_EQ(OsmLayers().size(), 1u);
    EXPECT_EQ(Bar(), QString()) << "the download it was about succeeded";
}

// UrlRecorder takes the place of the browser for both schemes, so the opened addresses can be
// checked.
TEST_F(OsmArea, TheEditorsAreOpenedInTheBrowserAtTheirAddresses)
{
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "Open");
    AppConfig().Hosts.OsmWeb = QStringLiteral("https://www.osm.test");
    AppConfig().Hosts.JosmRemote = QStringLiteral("http://127.0.0.1:8111");
    // The editor link uses the mouse position, given as longitude then latitude, and not the map's
    // centre.
    Map().MouseLatLon = {19.25f, 48.5f};
    window->MapMenu->MniOnlineOSMEditor->trigger();
    const TRectF view = Map().ViewportLatLon;
    window->MapMenu->MniJOSMRemoteControl->trigger();
    // The handlers are removed before any ASSERT, so a failed check cannot leave them registered
    // for later tests.
    for (const char *scheme : {"https", "http"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    ASSERT_EQ(browser.Opened.size(), 2);
    EXPECT_EQ(browser.Opened[0].toString(QUrl::FullyEncoded), QStringLiteral("https://www.osm.test/edit#map=15/48.5/19.25"));
    // The JOSM address carries the view's edges, each formatted by FormatGeneral.
    EXPECT_EQ(browser.Opened[1].toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:8111/load_and_zoom?left=%1&right=%2&top=%3&bottom=%4")
                  .arg(FormatGeneral(view.Left), FormatGeneral(view.Right), FormatGeneral(view.Top), FormatGeneral(view.Bottom)));
    // JOSM is reached only through the browser, so the loopback server sees nothing.
    EXPECT_TRUE(Asked().empty()) << "the program asks JOSM nothing itself";
}

} // namespace
