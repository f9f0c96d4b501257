// The route planner in the real window, against routing services on the loopback address
// that answer in the two forms: KML coordinates (YOURS) and well-known text (the project).
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "HTTPManager.h"
#include "KxBitmapSpeedButton.h"
#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "LayerChooser.h"
#include "LoadConfig.h"
#include "LoopbackServer.h"
#include "MapContextMenu.h"
#include "MapVectorLayer.h"
#include "NumberFormat.h"
#include "PoolManager.h"
#include "TileLoading.h"
#include "panels/LayersPanel.h"
#include "panels/RoutePlannerPanel.h"
#include "panels/SearchPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <mutex>
#include <thread>

namespace {

// This is the loopback server's answer: an HTTP status, a body and a delay in milliseconds that
// the handler sleeps before it responds.
struct Reply {
    int Status = 200;
    std::string Body;
    int DelayMs = 0;
};

// Two pairs one degree of latitude apart: 111.2 km on the 6371 km sphere.
const std::string YoursKml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://earth.google.com/kml/2.0\">\n"
                             "<Document><Folder><Placemark><LineString><coordinates>\n"
                             "17.0,48.0\n17.0,48.5\n17.0,49.0\n"
                             "</coordinates></LineString></Placemark></Folder></Document></kml>\n";
// The LINESTRING and the time are wrapped in the route XML that the project's service returns,
// with CRLF line ends.
std::string ProjectWkt(const std::string &LineString, const std::string &Time = "0:42")
{
    return "<?xml version=\"1.0\"?>\r\n<route><time>" + Time + "</time><wkt>" + LineString + "</wkt></route>\r\n";
}

// The fixture runs one loopback server for both routing services and for place search. It records
// every routing request target, and each test chooses the answer through SetAnswer.
class RoutePlanner : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler runs on the server's thread. It records the target and copies the reply
        // under the mutex, then sleeps outside the lock, so Requests() on the test thread is not
        // held up by a delayed answer.
        const auto answer = [this](const httplib::Request &req, httplib::Response &res) {
            Reply reply;
            {
                std::lock_guard lock(mutex);
                requests.push_back(req.target);
                // If no Answer is set, the reply is the default Reply: status 200 with an empty
                // body.
                reply = Answer ? Answer(req.target) : Reply{};
            }
            if (reply.DelayMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(reply.DelayMs));
            res.status = reply.Status;
            res.set_content(reply.Body, "text/xml");
        };
        // The YOURS path is exact. The project's routes match any target under /api/0.1/r/.
        server.Server().Get("/api/1.0/gosmore.php", answer);
        server.Server().Get(R"(/api/0\.1/r/.*)", answer);
        // Search is not recorded and always returns the single place Praha.
        server.Server().Get("/search", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"([{"display_name":"Praha","lat":"50.08","lon":"14.43"}])", "application/json");
        });
        server.Start();
        // The window is made after Start, so Host() already has the server's URL.
        MakeWindow();
    }
    void TearDown() override
    {
        window.reset();
        TPoolManager::TerminateSingletonInstances(true);
        ClearSettings();
        OnlineMode = true;
    }
    // MakeWindow is also called on its own to rebuild the window, for example after the locale
    // changes. It clears settings and points all three services at the loopback server.
    void MakeWindow()
    {
        window.reset();
        ClearSettings();
        OnlineMode = false; // no test reaches a tile server
        window = std::make_unique<TFrmMain>(&Secrets);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        AppConfig().Hosts.YoursRouting = Host();
        AppConfig().Hosts.ProjectRouting = Host();
        AppConfig().Hosts.NominatimSearch = Host();
    }

    QString Host() const { return QString::fromStdString(server.Url("")); }
    TFraRoutePlanner &Planner() { return *window->PanelRoutePlanner; }
    TMapVectorLayer &Routing() { return *window->LayerRouting; }
    TKxDisplayMaps &Map() { return *window->KxDisplayMaps; }
    // Answer is read on the server thread, so it is replaced under the same lock.
    void SetAnswer(std::function<Reply(const std::string &Target)> a)
    {
        std::lock_guard lock(mutex);
        Answer = std::move(a);
    }
    void AnswerAlways(Reply r)
    {
        SetAnswer([r](const std::string &) { return r; });
    }
    // This returns a copy, so the caller can index it while the server keeps appending.
    std::vector<std::string> Requests()
    {
        std::lock_guard lock(mutex);
        return requests;
    }
    void ForgetRequests()
    {
        std::lock_guard lock(mutex);
        requests.clear();
    }
    // The routing markers are replaced by the given points, with X as longitude and Y as latitude.
    void Points(std::initializer_list<TPointF> points)
    {
        Routing().ClearMarkers();
        for (const TPointF &p : points)
            Routing().AddMarker(p.X, p.Y);
    }
    // Waits until the request under way, if any, was answered.
    void WaitForAnswer() { ASSERT_TRUE(ProcessEventsUntil([&] { return !Planner().RequestUnderWay(); })); }
    // The track is the LonLat of each vector on the routing layer, in order.
    std::vector<TPointF> Track()
    {
        std::vector<TPointF> points;
        for (const auto &v : Routing().MapVectors)
            points.push_back(v->LonLat);
        return points;
    }
    // When the message box is hidden this gives an empty string, so "no message" compares equal to
    // isEmpty().
    QString Message() const { return window->RctMessageBox->isVisible() ? window->LblMessageBox->text() : QString(); }
    // An error message is recognised by a stylesheet that contains #ff0000.
    bool MessageIsRed() const { return window->RctMessageBox->styleSheet().contains(QLatin1String("#ff0000")); }

    LoopbackServer server;
    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
    // The mutex guards Answer and requests, which the server thread and the test thread both use.
    std::mutex mutex;
    std::function<Reply(const std::string &Target)> Answer;
    std::vector<std::string> requests;
};

TEST_F(RoutePlanner, TwoPointsGiveTheRouteOnTheRoutingLayerWithItsDistance)
{
    AnswerAlways({200, YoursKml});
    // One point is no route: nothing asked, nothing shown.
    Map().MouseLatLon = {17.0f, 48.0f};
    window->MapMenu->MniRoutingStart->trigger();
    ProcessEventsFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(Requests().empty());
    // PnlLeft stays hidden, so a start point alone does not open the planner.
    EXPECT_FALSE(window->PnlLeft->isVisible());
    EXPECT_TRUE(Message().isEmpty());

    Map().MouseLatLon = {17.0f, 49.0f};
    window->MapMenu->MniRoutingEnd->trigger();
    // Meanwhile: the planner is open and the window says it is busy.
    EXPECT_TRUE(Planner().isVisible());
    EXPECT_TRUE(window->BtnRoutePlanner->isChecked());
    EXPECT_EQ(Planner().CmbRoutingType->currentIndex(), 0);
    // The busy text is checked before waiting, while the request is still under way.
    EXPECT_EQ(Message(), QStringLiteral("Routing in progress..."));
    WaitForAnswer();

    ASSERT_EQ(Requests().size(), 1u);
    // Whole degrees are written without decimals. With the default Fastest checked and type 0, the
    // request has v=motorcar and fast=1.
    EXPECT_EQ(Requests()[0], "/api/1.0/gosmore.php?format=kml&flat=48&flon=17&tlat=49&tlon=17&v=motorcar&fast=1&layer=mapnik");
    EXPECT_EQ(Track(), (std::vector<TPointF>{{17.0f, 48.0f}, {17.0f, 48.5f}, {17.0f, 49.0f}}));
    EXPECT_TRUE(Routing().MapVectors.back()->EndOfTrack) << "the route is a track of its own";
    // One degree of latitude on a 6371 km sphere is 2π·6371/360 ≈ 111.19 km, shown as 111.2. The
    // YOURS answer has no time, so the text ends after "time ".
    EXPECT_EQ(Message(), QStringLiteral("Route distance 111.2 km and time "));
    EXPECT_FALSE(MessageIsRed());
    EXPECT_EQ(Routing().FixedTrackColor, 0xFFFF00FFu);
    // The layer list has exactly one entry with this text.
    EXPECT_EQ(window->PanelLayers->LsbTracklogs->findItems(QStringLiteral("Routing (2/3)"), Qt::MatchExactly).size(), 1);

    // The next answer replaces the route; one with no usable pair leaves none and says nothing.
    AnswerAlways({200, "<kml><coordinates>\n0,48.0\n17.0,0\n</coordinates></kml>"});
    // Unchecking Fastest alone sends a new request, with fast=0.
    Planner().ChbRoutingFastest->setChecked(false);
    WaitForAnswer();
    EXPECT_EQ(Requests().back(), "/api/1.0/gosmore.php?format=kml&flat=48&flon=17&tlat=49&tlon=17&v=motorcar&fast=0&layer=mapnik");
    EXPECT_TRUE(Routing().MapVectors.empty());
    EXPECT_TRUE(Message().isEmpty());
}

TEST_F(RoutePlanner, EachRoutingTypeAsksItsServiceWithItsVehicleAndPoints)
{
    // The answer depends on the target: YOURS paths get the KML, and project paths get a
    // one-degree WKT line.
    SetAnswer([](const std::string &target) {
        return Reply{200, target.find("gosmore") != std::string::npos ? YoursKml : ProjectWkt("LINESTRING(17 48,17 49)")};
    });
    Points({{17.1f, 48.1f}, {17.5f, 48.25f}, {18.0f, 48.75f}});
    // YOURS uses only the first and the last point; the stopover at 17.5/48.25 is absent. The
    // float 17.1f shows as its double value, 17.1000003814697.
    const std::string yours = "/api/1.0/gosmore.php?format=kml&flat=48.0999984741211&flon=17.1000003814697&tlat=48.75&tlon=18";
    // The project lists every point as latitude, %7C (an encoded '|'), longitude, ending each with
    // '/'.
    const std::string project = "/api/0.1/r/48.0999984741211%7C17.1000003814697/48.25%7C17.5/48.75%7C18/";
    const struct {
        int Index;
        bool FastestEnabled, NoStopovers;
        std::string Request;
    } cases[] = {
        {0, true, true, yours + "&v=motorcar&fast=1&layer=mapnik"},
        {1, false, true, yours + "&v=bicycle&fast=0&layer=mapnik"},
        {2, false, true, yours + "&v=foot&fast=0&layer=mapnik"},
        {3, true, false, project + "motorcar/fastest"},
        {4, false, false, project + "bicycle"},
        {5, false, false, project + "hiking"},
        {6, false, false, project + "foot"},
        {7, false, false, project + "cars_shortest.bpack"},
        {8, false, false, project + "cars_fastest.bpack"},
    };
    // Each change of the list asks at once; going from the last item back to the first, too.
    Planner().SelectProfile(8);
    WaitForAnswer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);
        ForgetRequests();
        Planner().CmbRoutingType->setCurrentIndex(c.Index);
        EXPECT_EQ(Planner().ChbRoutingFastest->isEnabled(), c.FastestEnabled);
        EXPECT_EQ(Planner().LblWithoutStopOver->isVisibleTo(&Planner()), c.NoStopovers);
        // Fastest stays checked even where it is disabled.
        EXPECT_TRUE(Planner().ChbRoutingFastest->isChecked());
        WaitForAnswer();
        EXPECT_EQ(Requests(), std::vector<std::string>{c.Request});
        // Only the project's answers carry a time. ProjectWkt's default time is "0:42".
        EXPECT_EQ(Message(), c.Index < 3 ? QStringLiteral("Route distance 111.2 km and time ")
                                         : QStringLiteral("Route distance 111.2 km and time 0:42"));
    }
    // The base map's choice selects its profile, which asks again.
    ForgetRequests();
    // Base button 2 selects profile 5, which sends a hiking request.
    window->Chooser->BaseButtons[2]->click(); // the hiking map
    WaitForAnswer();
    EXPECT_EQ(Planner().CmbRoutingType->currentIndex(), 5);
    EXPECT_EQ(Requests(), std::vector<std::string>{project + "hiking"});
}

TEST_F(RoutePlanner, TheProjectsWellKnownTextSkipsZeroPairsAndKeepsThePointInACommaLocale)
{
    // The user's locale writes decimal commas; the window fixes "." for the program at start.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The window is rebuilt so it starts under the German default locale.
    MakeWindow();
    // The pairs "0 48.2" and "17.0 0" are dropped, and the double space before the last pair is
    // read the same as a single one.
    AnswerAlways({200, ProjectWkt("LINESTRING (17.0 48.0, 0 48.2, 17.0 0, 17.0 48.5,  17.0 49.0)", "1:23:45")});
    Planner().SelectProfile(3);
    Points({{17.25f, 48.5f}, {17.75f, 49.5f}});
    // This call alone sends the request for the points just set.
    window->RoutingMarkerPosChanged();
    WaitForAnswer();
    // The URL keeps decimal points, not commas.
    EXPECT_EQ(Requests(), std::vector<std::string>{"/api/0.1/r/48.5%7C17.25/49.5%7C17.75/motorcar/fastest"});
    EXPECT_EQ(Track(), (std::vector<TPointF>{{17.0f, 48.0f}, {17.0f, 48.5f}, {17.0f, 49.0f}}));
    EXPECT_EQ(Message(), QStringLiteral("Route distance 111.2 km and time 1:23:45"));
}

TEST_F(RoutePlanner, AFailedOrUnreadableAnswerSaysWhatFailedAndLeavesNoRoute)
{
    QString closed;
    {
        // The server is started and then destroyed at the end of this block, which leaves a URL
        // where nothing listens.
        LoopbackServer gone;
        gone.Start();
        closed = QString::fromStdString(gone.Url(""));
    }
    const QString closedHost = closed.mid(QStringLiteral("http://").size());
    const struct {
        const char *Name;
        Reply Answer;
        bool Unreachable;
        QString Expected;
    } cases[] = {
        {"plain text", {200, "Routing failed: no route"}, false, QStringLiteral("The answer could not be read.")},
        {"cut off", {200, "<route><wkt>LINESTRING(17 48, 17 49)</wkt>"}, false, QStringLiteral("The answer could not be read.")},
        {"server error", {500, ProjectWkt("LINESTRING(17 48,17 49)")}, false,
         QStringLiteral("Karvela routing API answered with HTTP status 500.")},
        {"no server", {}, true, QStringLiteral("Karvela routing API cannot be reached (%1).").arg(closedHost)},
    };
    Planner().SelectProfile(4);
    Points({{17.0f, 48.0f}, {17.0f, 49.0f}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A route of the points as they were before.
        AppConfig().Hosts.ProjectRouting = Host();
        AnswerAlways({200, ProjectWkt("LINESTRING(17 48,17 49)")});
        Planner().ComputeRoute();
        WaitForAnswer();
        ASSERT_EQ(Routing().MapVectors.size(), 2u);

        AnswerAlways(c.Answer);
        if (c.Unreachable)
            AppConfig().Hosts.ProjectRouting = closed;
        Planner().ComputeRoute();
        WaitForAnswer();
        EXPECT_EQ(Message(), c.Expected);
        EXPECT_TRUE(MessageIsRed());
        EXPECT_TRUE(Routing().MapVectors.empty());
        EXPECT_EQ(Routing().MapMarkers.size(), 2u) << "the points stay";
    }
    // The YOURS service is named as such.
    AppConfig().Hosts.YoursRouting = closed;
    Planner().SelectProfile(1);
    WaitForAnswer();
    EXPECT_EQ(Message(), QStringLiteral("YOURS cannot be reached (%1).").arg(closedHost));
}

TEST_F(RoutePlanner, ASlowServiceLeavesTheWindowWorkingAndTheNewerRequestWins)
{
    SetAnswer([](const std::string &target) {
        // Any motorcar request is answered after 1500 ms; every other request is answered at once.
        if (target.find("motorcar") != std::string::npos)
            return Reply{200, ProjectWkt("LINESTRING(17 48,17 49)", "slow"), 1500};
        return Reply{200, ProjectWkt("LINESTRING(18 48,18 48.5)", "fast")};
    });
    Planner().SelectProfile(3);
    Points({{17.0f, 48.0f}, {17.0f, 49.0f}});
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    Planner().ComputeRoute();
    // The window goes on handling events while the service works.
    ASSERT_TRUE(ProcessEventsUntil([&] { return ticks >= 10; }, 1000));
    EXPECT_TRUE(Planner().RequestUnderWay());
    EXPECT_EQ(Message(), QStringLiteral("Routing in progress..."));
    ASSERT_EQ(Requests().size(), 1u);

    // This switch sends a second, bicycle request while the motorcar one is still pending.
    Planner().CmbRoutingType->setCurrentIndex(4); // the older request is still under way
    WaitForAnswer();
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Track(), (std::vector<TPointF>{{18.0f, 48.0f}, {18.0f, 48.5f}}));
    // Half a degree of latitude is 55.6 km, and the time comes from the newer answer.
    EXPECT_EQ(Message(), QStringLiteral("Route distance 55.6 km and time fast"));
    // Whenever the older answer comes, it changes nothing.
    ProcessEventsFor(std::chrono::milliseconds(1600));
    EXPECT_EQ(Track(), (std::vector<TPointF>{{18.0f, 48.0f}, {18.0f, 48.5f}}));
    EXPECT_EQ(Message(), QStringLiteral("Route distance 55.6 km and time fast"));
}

TEST_F(RoutePlanner, TheMapMenuAndADraggedPointAskForTheRoute)
{
    AnswerAlways({200, ProjectWkt("LINESTRING(17 48,17 48.5,17 49)")});
    Planner().SelectProfile(3);
    // The lambda returns the single request the command sent, or a text such as "asked 2 times"
    // that fails the comparison.
    const auto menu = [&](QAction *command, float lon, float lat) {
        ForgetRequests();
        Map().MouseLatLon = {lon, lat};
        command->trigger();
        WaitForAnswer();
        const std::vector<std::string> asked = Requests();
        return asked.size() == 1 ? asked[0] : std::string("asked ") + std::to_string(asked.size()) + " times";
    };
    TMapContextMenu &m = *window->MapMenu;
    // With only an end point, the request names that point twice.
    EXPECT_EQ(menu(m.MniRoutingEnd, 17.0f, 48.0f), "/api/0.1/r/48%7C17/48%7C17/motorcar/fastest");
    EXPECT_EQ(menu(m.MniRoutingStart, 17.5f, 48.5f), "/api/0.1/r/48.5%7C17.5/48%7C17/motorcar/fastest");
    // Preparing the popup updates which items are enabled.
    m.PmnMapPopup(); // a route is on the map: a stopover can be added
    ASSERT_TRUE(m.MniRoutingMiddleAdd->isEnabled());
    EXPECT_EQ(menu(m.MniRoutingMiddleAdd, 18.0f, 49.0f), "/api/0.1/r/48.5%7C17.5/49%7C18/48%7C17/motorcar/fastest");

    // Dragging the end point with the mouse asks for the route to where it was dropped.
    Map().SetCenter(17.0f, 48.0f, 12);
    (void)Map().grab();
    ForgetRequests();
    const TViewTransform view = Map().ViewTransform();
    // The pin is hit 10 px above its foot.
    const QPoint end(qRound(view.LonToPx(17.0)), qRound(view.LatToPx(48.0)) - 10); // on the pin, above its foot
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), Map().mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&Map(), &event);
    };
    const QPoint dropAt = end + QPoint(40, 30); // the map reports a move in both directions
    send(QEvent::MouseMove, end, Qt::NoButton, Qt::NoButton);
    // The hover marker must be the end marker before the press, or the drag would not move it.
    ASSERT_EQ(Map().HoverMarker, Routing().MapMarkers.back().get());
    send(QEvent::MouseButtonPress, end, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, dropAt, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, dropAt, Qt::LeftButton, Qt::NoButton);
    WaitForAnswer();
    ASSERT_EQ(Requests().size(), 1u) << "one request for one drag";
    const TPointF dropped = Routing().MapMarkers.back()->LonLat;
    EXPECT_GT(dropped.X, 17.0f);
    // The dropped pair is written latitude first, the same way as in the request, so the
    // comparison does not depend on exact pixel rounding.
    const QString droppedPair = FormatGeneral(dropped.Y) + QStringLiteral("%7C") + FormatGeneral(dropped.X);
    EXPECT_EQ(Requests()[0], "/api/0.1/r/48.5%7C17.5/49%7C18/" + droppedPair.toStdString() + "/motorcar/fastest");
}

// The route's message stays while other operations come and go, and the time the service
// wrote is shown as it is, markup and all.
TEST_F(RoutePlanner, TheRouteMessageOutlastsALaterSearchAndShowsTheServicesTextAsItIs)
{
    // The time is XML-escaped, so after decoding the message holds the literal markup.
    AnswerAlways({200, ProjectWkt("LINESTRING(17 48,17 49)", "&lt;b&gt;1:05&lt;/b&gt; &amp; &lt;i&gt;more&lt;/i&gt;")});
    Planner().SelectProfile(3);
    Points({{17.0f, 48.0f}, {17.0f, 49.0f}});
    Planner().ComputeRoute();
    WaitForAnswer();
    const QString route = QStringLiteral("Route distance 111.2 km and time <b>1:05</b> & <i>more</i>");
    ASSERT_EQ(Message(), route);
    // The label uses plain text, so the markup is shown as characters and not rendered.
    EXPECT_EQ(window->LblMessageBox->textFormat(), Qt::PlainText);

    window->PanelSearch->Search(QStringLiteral("Praha"), true);
    EXPECT_EQ(Message(), QStringLiteral("Searching in progress..."));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !window->PanelSearch->Requests().Busy(); }));
    EXPECT_EQ(window->PanelSearch->ItemTexts(), QStringList{QStringLiteral("Praha")});
    // Once the search ends, the route's message is shown again.
    EXPECT_EQ(Message(), route) << "the search took away only its own message";
}

TEST_F(RoutePlanner, ClearFromTheMapRemovesPointsRouteAndTheAnswerUnderWay)
{
    AnswerAlways({200, ProjectWkt("LINESTRING(17 48,17 49)")});
    Planner().SelectProfile(3);
    Points({{17.0f, 48.0f}, {17.0f, 49.0f}});
    Planner().ComputeRoute();
    WaitForAnswer();
    ASSERT_FALSE(Routing().MapVectors.empty());
    QTest::mouseClick(Planner().BtnClearVectors, Qt::LeftButton);
    EXPECT_EQ(Planner().BtnClearVectors->text(), QStringLiteral("Clear from the map"));
    EXPECT_TRUE(Routing().MapMarkers.empty());
    EXPECT_TRUE(Routing().MapVectors.empty());

    // Cleared while the service works: its answer draws nothing and the busy text goes.
    AnswerAlways({200, ProjectWkt("LINESTRING(17 48,17 49)"), 500});
    Points({{17.0f, 48.0f}, {17.0f, 49.0f}});
    Planner().ComputeRoute();
    // The second recorded request is the one sent by this ComputeRoute.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Requests().empty() && Requests().size() >= 2; }));
    QTest::mouseClick(Planner().BtnClearVectors, Qt::LeftButton);
    EXPECT_TRUE(Message().isEmpty());
    // 800 ms is longer than the 500 ms delay, so the late answer has arrived before the checks.
    ProcessEventsFor(std::chrono::milliseconds(800));
    EXPECT_TRUE(Routing().MapVectors.empty());
    EXPECT_TRUE(Message().isEmpty());
}

// The panel is built alone, with no main window. Its window links do nothing except count docking.
TEST(RoutePlannerPanel, ShownWithNoTypeItSelectsTheFirstAndAsksNothing)
{
    QWidget window;
    QCheckBox button;
    button.setCheckable(true);
    TMapVectorLayer routing(nullptr, QStringLiteral("Routing"));
    routing.AddMarker(17.0f, 48.0f);
    routing.AddMarker(17.0f, 49.0f);
    int docked = 0;
    TFraRoutePlanner::TWindowLink link;
    link.DockPanel = [&](TSidePanel *) { ++docked; };
    link.ShowMessageBar = [](const QString &, int) {};
    link.HideMessageBar = [] {};
    link.RebuildLayerList = [] {};
    link.RepaintMap = [] {};
    TFraRoutePlanner planner(routing, button, std::move(link), &window);
    ASSERT_EQ(planner.CmbRoutingType->count(), 9);
    EXPECT_EQ(planner.CmbRoutingType->itemText(1), QStringLiteral("YOURS Bicycle "));
    // No type is selected until the panel is shown.
    EXPECT_EQ(planner.CmbRoutingType->currentIndex(), -1);
    EXPECT_EQ(planner.ChbRoutingFastest->text(), QStringLiteral("Fastest (highways)"));
    EXPECT_EQ(planner.LblWithoutStopOver->text(), QStringLiteral("Currently without stopover support"));
    // Showing the panel checks its button and selects the first type, and it does not dock the
    // panel.
    planner.PanelShown();
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(planner.CmbRoutingType->currentIndex(), 0);
    EXPECT_TRUE(planner.ChbRoutingFastest->isEnabled());
    EXPECT_FALSE(planner.LblWithoutStopOver->isHidden());
    EXPECT_EQ(docked, 0);
    // Closing the panel unchecks the button.
    planner.PanelClosed();
    EXPECT_FALSE(button.isChecked());
}

} // namespace
