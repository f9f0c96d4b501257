// The place search as a user meets it: the search box, the answer of a service on this
// machine filling the panel, the map and the "Places" layer, the message bar, and the way
// from a found place to the map's centre or the route.
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxImage.h"
#include "KxListBox.h"
#include "KxPopupMenu.h"
#include "KxStyledWidgets.h"
#include "LayerChooser.h"
#include "LoadConfig.h"
#include "LoopbackServer.h"
#include "MapVectorLayer.h"
#include "MessageCapture.h"
#include "NumberFormat.h"
#include "TestData.h"
#include "TileLoading.h"
#include "panels/SearchPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The default answers a query with no reply set: status 200 and an empty JSON array, meaning no
// places.
struct Reply {
    int Status = 200;
    std::string Body = "[]";
    std::string Type = "application/json";
    int DelayMs = 0;
};

// At is the arrival time, which the pacing test uses to measure the gap between requests.
struct Asked {
    std::string Path, Target;
    Clock::time_point At;
};

// A file that cannot be opened gives an empty string.
std::string ReadFile(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class PlaceSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers by query: Nominatim's "q", or the last step of the project's path.
        server.Server().Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
            Reply reply;
            {
                std::lock_guard lock(mutex);
                asked.push_back({req.path, req.target, Clock::now()});
                const std::string query =
                    req.has_param("q") ? req.get_param_value("q") : req.path.substr(req.path.rfind('/') + 1);
                if (const auto it = replies.find(query); it != replies.end())
                    reply = it->second;
            }
            // The delay is a plain sleep, so a slow answer holds the server thread for its full
            // time.
            if (reply.DelayMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(reply.DelayMs));
            res.status = reply.Status;
            res.set_content(reply.Body, reply.Type.c_str());
        });
        server.Start();
        // Settings are cleared after the server starts, because both search hosts are then written
        // with its address. The block closes the QSettings object before the window is built.
        ClearSettings();
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Hosts/NominatimSearch"), Host());
            settings.setValue(QStringLiteral("Hosts/ProjectSearch"), Host());
        }
        OnlineMode = false; // no test reaches a tile server
        window = std::make_unique<TFrmMain>(&secrets);
        window->Settings = std::make_unique<TSettingsHook>(); // no update check
        // The planner is declared before the window, so it outlives the window that keeps its
        // address.
        window->RoutePlanner = &planner; // records the route requests instead of asking
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Focus checks need an active window, since hasFocus is false in an inactive one.
        QApplication::setActiveWindow(window.get());
        Panel().Requests().MinInterval = std::chrono::milliseconds(0); // the pacing has a test of its own
    }
    void TearDown() override
    {
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    QString Host() const { return QString::fromStdString(server.Url("")); }
    TFraSearch &Panel() { return *window->PanelSearch; }
    TKxDisplayMaps &Map() { return *window->KxDisplayMaps; }
    TMapVectorLayer &Places() { return *window->LayerPlaces; }
    // A reply can be replaced at any time; the next request for that query gets the new one.
    void SetReply(const std::string &Query, Reply R)
    {
        std::lock_guard lock(mutex);
        replies[Query] = std::move(R);
    }
    std::vector<Asked> AskedSoFar()
    {
        std::lock_guard lock(mutex);
        return asked;
    }
    // This only types and presses Return and does not wait. Search below waits until the requests
    // are no longer busy, and its ASSERT ends only the helper.
    void StartSearch(const QString &Text)
    {
        window->EdtSearch->setText(Text);
        QTest::keyClick(window->EdtSearch, Qt::Key_Return);
    }
    void Search(const QString &Text)
    {
        StartSearch(Text);
        ASSERT_TRUE(ProcessEventsUntil([this] { return !Panel().Requests().Busy(); })) << qPrintable(Text);
    }
    // This needs both a visible bar and exactly this text.
    bool BarShows(const QString &Text) const
    {
        return window->RctMessageBox->isVisible() && window->LblMessageBox->text() == Text;
    }
    // This is a case-sensitive match on the colour in the bar's style sheet.
    bool BarIsRed() const { return window->RctMessageBox->styleSheet().contains(QStringLiteral("#ff0000")); }

    LoopbackServer server;
    std::mutex mutex;
    std::map<std::string, Reply> replies;
    std::vector<Asked> asked;
    MemorySecretStore secrets;
    TRoutePlannerHook planner;
    std::unique_ptr<TFrmMain> window;
};

TEST_F(PlaceSearch, RecordedNominatimAnswersFillTheListAndThePlacesAndCentreOnTheFirst)
{
    const struct {
        const char *File, *Query;
        int Count;
        const char *FirstText;
        double Lat, Lon;
    } cases[] = {
        {"geocoder-rb_nominatim_cologne_cathedral.json", "Nové Mesto", 1,
         "Cologne Cathedral, 4, Domkloster, Kunibertsviertel, Altstadt-Nord, Innenstadt, Cologne, Cologne Government "
         "Region, North Rhine-Westphalia, 50667, Germany",
         50.94134445, 6.95812085888689},
        {"geocoder-php_nominatim_brussels_palais_royal.json", "Palais Royal", 5,
         "Palais Royal - Koninklijk Paleis, 1, Place des Palais - Paleizenplein, Quartier Royal - Koninklijke Wijk, "
         "Pentagone - Vijfhoek, Bruxelles - Brussel, Ville de Bruxelles - Stad Brussel, Brussel-Hoofdstad - "
         "Bruxelles-Capitale, Région de Bruxelles-Capitale - Brussels Hoofdstedelijk Gewest, 1000, België / Belgique "
         "/ Belgien",
         50.8419916, 4.3619888303182375},
        {"geocoder-php_nominatim_downing_street.json", "10 Downing Street", 2,
         "Prime Minister’s Office, 10, Downing Street, Westminster, London, Greater London, England, SW1A 2AA, "
         "United Kingdom",
         51.50344025, -0.12770820958562096},
        {"geocoder-php_nominatim_italia_antarctica.json", "Italia", 1, "Italia", -62.17462, -58.5155525},
        {"geocoder-rb_nominatim_no_results.json", "Nowhere", 0, nullptr, 0, 0},
    };
    // All replies are set first, so each search finds its file ready.
    for (const auto &c : cases) {
        REQUIRE_TESTDATA(path, QStringLiteral("search/") + QString::fromLatin1(c.File));
        SetReply(c.Query, {200, ReadFile(path)});
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        // Every case starts from the same centre and zoom, so an empty answer can be shown to
        // leave the map where it was.
        Map().SetCenter(19.0f, 48.5f, 9);
        Search(QString::fromUtf8(c.Query));
        EXPECT_TRUE(Panel().isVisible());
        EXPECT_FALSE(window->RctMessageBox->isVisible());
        EXPECT_EQ(Panel().LblStatus->text(), QStringLiteral("Found %1 results").arg(c.Count));
        const QStringList texts = Panel().ItemTexts();
        ASSERT_EQ(texts.size(), c.Count);
        ASSERT_EQ(Places().MapMarkers.size(), std::size_t(c.Count));
        if (c.Count == 0) {
            EXPECT_EQ(Map().CurrLon, 19.0f) << "the map stays";
            EXPECT_EQ(Map().CurrLat, 48.5f);
            EXPECT_EQ(Map().CurrZoom, 9);
            continue;
        }
        EXPECT_EQ(texts.front(), QString::fromUtf8(c.FirstText));
        // The recorded coordinates are narrowed to float, which is what the markers and the map
        // hold.
        const TPointF first{static_cast<float>(c.Lon), static_cast<float>(c.Lat)};
        EXPECT_EQ(Places().MapMarkers.front()->LonLat, first);
        EXPECT_EQ(Map().CurrLon, first.X);
        EXPECT_EQ(Map().CurrLat, first.Y);
        EXPECT_EQ(Map().CurrZoom, 15);
    }
    const std::vector<Asked> seen = AskedSoFar();
    // One request per case: all queries differ, so none is answered from memory.
    ASSERT_EQ(seen.size(), std::size(cases));
    // The text is percent-encoded as UTF-8, with é as %C3%A9 and the space as %20, followed by
    // format=json and limit=30.
    EXPECT_EQ(seen.front().Target, "/search?q=Nov%C3%A9%20Mesto&format=json&limit=30");
}

TEST_F(PlaceSearch, TheProjectsSearchIsAskedNearTheMapCentreAndNamesWhereAPlaceIs)
{
    SetReply("Nové Mesto", {200, R"([
        {"type":"town","name":"Nové Mesto nad Váhom","is_in":"Trenčiansky kraj","category":"place","node_id":1,
         "lat":48.7574,"lon":17.8311},
        {"name":"Nové Mesto","lat":"48.1523","lon":"17.1293"}])"});
    // This switches to the project's search service.
    window->Chooser->BaseButtons[1]->click(); // a map of the project
    Map().SetCenter(19.1234567f, 48.7654321f, 9);
    // The map's float centre, formatted by FormatGeneral, is appended as lat and lon to the
    // project's path.
    const QString centre = QStringLiteral("?lat=%1&lon=%2").arg(FormatGeneral(Map().CurrLat), FormatGeneral(Map().CurrLon));
    Search(QStringLiteral("Nové Mesto"));
    const std::vector<Asked> seen = AskedSoFar();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(QString::fromStdString(seen[0].Target), QStringLiteral("/api/0.1/q/Nov%C3%A9%20Mesto") + centre);
    // A place with is_in and category reads "name, is_in / category", and one with a name only
    // shows just the name. Latitude is accepted as a number or as a string.
    EXPECT_EQ(Panel().ItemTexts(),
              (QStringList{QStringLiteral("Nové Mesto nad Váhom, Trenčiansky kraj / place"), QStringLiteral("Nové Mesto")}));
    EXPECT_EQ(Places().MapMarkers.size(), 2u);
    EXPECT_EQ(Map().CurrLat, 48.7574f);
}

TEST_F(PlaceSearch, AFailedSearchClearsTheResultsAndSaysWhatFailedInRed)
{
    QString closed;
    {
        LoopbackServer gone;
        gone.Start();
        closed = QString::fromStdString(gone.Url(""));
    }
    // Bratislava succeeds first in every case, so each failure is seen to clear a list that held
    // one place.
    SetReply("Bratislava", {200, R"([{"display_name":"Bratislava","lat":"48.15","lon":"17.11"}])"});
    SetReply("page", {200, "<html><body>Welcome to our search</body></html>", "text/html"});
    // The 500 body is valid JSON, yet the status alone makes it a failure and its place is not
    // shown.
    SetReply("broken", {500, R"([{"display_name":"not shown","lat":"1","lon":"1"}])"});
    SetReply("object", {200, R"({"error":"Unable to geocode"})"});
    const struct {
        const char *Query;
        QString Host, Failure;
    } cases[] = {
        {"page", Host(), QStringLiteral("The answer could not be read.")},
        {"broken", Host(), QStringLiteral("Nominatim answered with HTTP status 500.")},
        {"unreachable", closed, QStringLiteral("Nominatim cannot be reached (127.0.0.1:%1).").arg(QUrl(closed).port())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Query);
        // The host is reset before the good search, since the case before may have left it
        // pointing at the closed address.
        AppConfig().Hosts.NominatimSearch = Host();
        Search(QStringLiteral("Bratislava"));
        ASSERT_EQ(Panel().ItemTexts().size(), 1);
        AppConfig().Hosts.NominatimSearch = c.Host;
        Search(QString::fromLatin1(c.Query));
        EXPECT_TRUE(Panel().isVisible());
        EXPECT_TRUE(Panel().ItemTexts().isEmpty());
        EXPECT_TRUE(Places().MapMarkers.empty());
        EXPECT_TRUE(Panel().LblStatus->text().isEmpty());
        EXPECT_TRUE(BarShows(c.Failure)) << qPrintable(window->LblMessageBox->text());
        EXPECT_TRUE(BarIsRed());
    }

    // JSON that lists no places: an empty panel, the count left as it was, nothing to say.
    AppConfig().Hosts.NominatimSearch = Host();
    Search(QStringLiteral("Bratislava"));
    // A JSON object instead of an array clears the list and markers. It leaves the status from the
    // Bratislava search and shows no bar.
    Search(QStringLiteral("object"));
    EXPECT_TRUE(Panel().ItemTexts().isEmpty());
    EXPECT_TRUE(Places().MapMarkers.empty());
    EXPECT_EQ(Panel().LblStatus->text(), QStringLiteral("Found 1 results"));
    EXPECT_FALSE(window->RctMessageBox->isVisible());
}

TEST_F(PlaceSearch, ASlowAnswerLeavesTheWindowWorkingAndANewerSearchWins)
{
    // The slow reply is held 1500 ms, long after the fast one is done.
    SetReply("slow", {200, R"([{"display_name":"Slow place","lat":"1","lon":"2"}])", "application/json", 1500});
    SetReply("fast", {200, R"([{"display_name":"Fast place","lat":"3","lon":"4"}])"});
    // Every row ever inserted is recorded, so even a brief display of the slow answer would show
    // up.
    QStringList shown; // every text the list ever held
    QObject::connect(Panel().LsbResults->model(), &QAbstractItemModel::rowsInserted, Panel().LsbResults,
                     [&](const QModelIndex &, int first, int last) {
                         for (int row = first; row <= last; ++row)
                             shown << Panel().LsbResults->item(row)->text();
                     });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(20);

    StartSearch(QStringLiteral("slow"));
    // This waits until the slow request has reached the server, so both searches are in flight.
    ASSERT_TRUE(ProcessEventsUntil([this] { return AskedSoFar().size() == 1; }));
    StartSearch(QStringLiteral("fast"));
    EXPECT_TRUE(BarShows(QStringLiteral("Searching in progress...")));
    ASSERT_TRUE(ProcessEventsUntil([this] { return !Panel().Requests().Busy(); }));
    ProcessEventsFor(std::chrono::milliseconds(200));
    // Ten ticks at 20 ms mean the event loop ran throughout.
    EXPECT_GE(ticks, 10) << "the window kept handling its events while the slow answer came";
    EXPECT_EQ(shown, QStringList{QStringLiteral("Fast place")});
    EXPECT_EQ(Map().CurrLat, 3.0f);
    EXPECT_FALSE(window->RctMessageBox->isVisible());
}

TEST_F(PlaceSearch, OneRequestASecondNoneWhileTypingAndNoQuestionAskedTwice)
{
    // The real pacing is restored, since the fixture set it to zero.
    Panel().Requests().MinInterval = TPlaceSearch::DefaultInterval;
    SetReply("Praha", {200, R"([{"display_name":"Praha","lat":"50.08","lon":"14.43"}])"});
    SetReply("Brno", {200, R"([{"display_name":"Brno","lat":"49.19","lon":"16.61"}])"});

    QTest::keyClicks(window->EdtSearch, QStringLiteral("Praha"));
    ProcessEventsFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(AskedSoFar().empty()) << "typing asks nothing";

    QTest::keyClick(window->EdtSearch, Qt::Key_Return);
    ASSERT_TRUE(ProcessEventsUntil([this] { return !Panel().Requests().Busy(); }));
    // Within the interval, the second search is queued rather than sent, so it is still busy right
    // after Return.
    StartSearch(QStringLiteral("Brno")); // within the second: it waits for its turn
    EXPECT_TRUE(Panel().Requests().Busy());
    ASSERT_TRUE(ProcessEventsUntil([this] { return !Panel().Requests().Busy(); }));
    EXPECT_EQ(Panel().ItemTexts(), QStringList{QStringLiteral("Brno")});
    std::vector<Asked> seen = AskedSoFar();
    ASSERT_EQ(seen.size(), 2u);
    // The second request must come at least 900 ms after the first.
    EXPECT_GE(seen[1].At - seen[0].At, std::chrono::milliseconds(900));

    // Asked before in this session: answered at once from memory.
    window->EdtSearch->setText(QStringLiteral("Praha"));
    QTest::keyClick(window->EdtSearch, Qt::Key_Return);
    // This is checked without running events, so the answer from memory must come back during the
    // key press.
    EXPECT_EQ(Panel().ItemTexts(), QStringList{QStringLiteral("Praha")});
    EXPECT_FALSE(window->RctMessageBox->isVisible());
    EXPECT_EQ(Map().CurrLat, 50.08f);
    EXPECT_EQ(AskedSoFar().size(), 2u);

    // The same words to the other service are another question.
    window->Chooser->BaseButtons[1]->click();
    Search(QStringLiteral("Praha"));
    seen = AskedSoFar();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].Path, "/api/0.1/q/Praha");
}

// Only an answer that listed places is kept: an error object in a 200 answer is asked
// again, and the places that come then are kept.
TEST_F(PlaceSearch, AnAnswerThatListsNoPlacesIsAskedAgain)
{
    // A 200 that holds an error object is not stored, so asking again goes back to the server.
    SetReply("Praha", {200, R"({"error":"Service busy, try again"})"});
    Search(QStringLiteral("Praha"));
    EXPECT_TRUE(Panel().ItemTexts().isEmpty());
    Search(QStringLiteral("Praha"));
    EXPECT_EQ(AskedSoFar().size(), 2u) << "not answered from memory";

    SetReply("Praha", {200, R"([{"display_name":"Praha","lat":"50.08","lon":"14.43"}])"});
    Search(QStringLiteral("Praha"));
    EXPECT_EQ(Panel().ItemTexts(), QStringList{QStringLiteral("Praha")});
    EXPECT_EQ(Panel().LblStatus->text(), QStringLiteral("Found 1 results"));
    Search(QStringLiteral("Praha"));
    // After a real list is stored, the fourth search makes no third request... the count stays at
    // 3.
    EXPECT_EQ(AskedSoFar().size(), 3u) << "a list is kept for the session";
    EXPECT_EQ(Panel().ItemTexts(), QStringList{QStringLiteral("Praha")});
}

TEST_F(PlaceSearch, APlaceIsCentredByAClickAndBecomesARoutePointFromTheMenu)
{
    SetReply("Tatry", {200, R"([{"display_name":"A","lat":"48","lon":"17"},{"display_name":"B","lat":"49","lon":"18"},
                                {"display_name":"C","lat":"49.5","lon":"19"}])"});
    Search(QStringLiteral("Tatry"));
    TKxListBox &list = *Panel().LsbResults;
    ASSERT_EQ(list.count(), 3);
    TMapVectorLayer &routing = *window->LayerRouting;
    // This gives the centre of a row's rectangle, in the viewport's coordinates, as a click point.
    const auto centreOf = [&](int Row) { return list.visualItemRect(list.item(Row)).center(); };

    // The right button picks the place and opens the menu.
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, centreOf(1));
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_TRUE(Panel().PmnResults->isVisible());
    Panel().MniRouteStart->trigger();
    // The menu is hidden by hand so it does not take the clicks that follow.
    Panel().PmnResults->hide();
    ASSERT_EQ(routing.MapMarkers.size(), 1u);
    // Markers store longitude then latitude, so place B at lat 49, lon 18 becomes {18, 49}.
    EXPECT_EQ(routing.MapMarkers[0]->LonLat, (TPointF{18, 49}));
    // Each route point added asks the planner to compute once.
    EXPECT_EQ(planner.ComputeRequests(), 1);

    list.setCurrentRow(2);
    Panel().MniRouteEnd->trigger();
    ASSERT_EQ(routing.MapMarkers.size(), 2u);
    EXPECT_EQ(routing.MapMarkers[1]->LonLat, (TPointF{19, 49.5f}));
    EXPECT_EQ(planner.ComputeRequests(), 2);

    Map().SetCenter(0, 0, 5);
    // A left click centres on the place at zoom 15.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(0));
    EXPECT_EQ(Map().CurrLon, 17.0f);
    EXPECT_EQ(Map().CurrLat, 48.0f);
    EXPECT_EQ(Map().CurrZoom, 15);

    // Nothing chosen: a warning, and nothing moves.
    list.clearSelection();
    Map().SetCenter(0, 0, 5);
    MessageCapture messages;
    // This clicks near the viewport's bottom, below the three rows, so nothing is picked. The
    // click and both menu commands each warn once, which gives three messages.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, list.viewport()->height() - 3));
    Panel().MniRouteStart->trigger();
    Panel().MniRouteEnd->trigger();
    EXPECT_EQ(messages.Messages, QStringList(3, QStringLiteral("No item selected")));
    EXPECT_EQ(Map().CurrZoom, 5);
    EXPECT_EQ(routing.MapMarkers.size(), 2u);
    EXPECT_EQ(planner.ComputeRequests(), 2);
}

TEST_F(PlaceSearch, ClearingAndClosingTakeThePlacesOffTheMapAndClosingEndsTheSearch)
{
    SetReply("Tatry", {200, R"([{"display_name":"A","lat":"48","lon":"17"},{"display_name":"B","lat":"49","lon":"18"}])"});
    SetReply("slow", {200, R"([{"display_name":"Slow place","lat":"1","lon":"2"}])", "application/json", 500});
    Search(QStringLiteral("Tatry"));
    // The two added vectors check that clearing removes vectors as well as the markers from the
    // search.
    Places().AddVector(17, 48, false);
    Places().AddVector(18, 49, true);
    QTest::mouseClick(Panel().BtnClearVectors, Qt::LeftButton);
    EXPECT_TRUE(Places().MapMarkers.empty());
    EXPECT_TRUE(Places().MapVectors.empty());
    // Clearing touches only the map; the results list stays.
    EXPECT_EQ(Panel().ItemTexts().size(), 2) << "the list stays";

    Search(QStringLiteral("Tatry"));
    ASSERT_EQ(Places().MapMarkers.size(), 2u);
    // Focus is put in the search box first, so the move to the map on close is observable.
    window->EdtSearch->setFocus();
    QTest::mouseClick(window->ImgLeftClose, Qt::LeftButton);
    EXPECT_FALSE(window->PnlLeft->isVisible());
    EXPECT_TRUE(window->EdtSearch->text().isEmpty()) << "the placeholder shows";
    EXPECT_TRUE(Places().MapMarkers.empty());
    EXPECT_TRUE(Map().hasFocus());

    // Closed while a search is under way: the search is over, its answer never shows.
    Search(QStringLiteral("Tatry"));
    StartSearch(QStringLiteral("slow"));
    QTest::mouseClick(window->ImgLeftClose, Qt::LeftButton);
    EXPECT_FALSE(window->RctMessageBox->isVisible());
    // 900 ms is past the 500 ms delay, so the late answer has had its chance to show.
    ProcessEventsFor(std::chrono::milliseconds(900));
    EXPECT_FALSE(window->PnlLeft->isVisible());
    EXPECT_TRUE(Places().MapMarkers.empty());
}

} // namespace
