// The web-service request of the online services, and what the place search makes of the
// question and of the answer, away from the window.
#include "EventWait.h"
#include "HTTPManager.h"
#include "LoopbackServer.h"
#include "PlaceSearch.h"
#include "ServiceRequest.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <clocale>
#include <optional>
#include <thread>

namespace {

// Serves three paths on a loopback server: /slow answers after 300 ms, /fast at once, and /busy
// with status 503 and a text body.
class ServiceRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.Server().Get("/slow", [](const httplib::Request &, httplib::Response &res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("slow", "text/plain");
        });
        server.Server().Get("/fast", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("fast", "text/plain");
        });
        server.Server().Get("/busy", [](const httplib::Request &, httplib::Response &res) {
            res.status = 503;
            res.set_content("Too many requests, try later", "text/plain");
        });
        server.Start();
    }
    // TearDown runs before the members are destroyed, so the pool singletons are ended while the
    // server still exists.
    void TearDown() override { TPoolManager::TerminateSingletonInstances(true); }
    QString Url(const char *Path) const { return QString::fromStdString(server.Url(Path)); }

    LoopbackServer server;
};

TEST_F(ServiceRequests, ANewerRequestSupersedesTheOlderWhoseAnswerIsDropped)
{
    TServiceRequests requests;
    QStringList answers;
    requests.Get(Url("/slow"), [&](const TServiceAnswer &a) { answers << QString::fromUtf8(a.Body); });
    // The 50 ms let the slow request get under way before the fast one supersedes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the slow one is under way
    requests.Get(Url("/fast"), [&](const TServiceAnswer &a) { answers << QString::fromUtf8(a.Body); });
    EXPECT_TRUE(requests.Busy());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !requests.Busy(); }));
    // The extra 400 ms exceed the 300 ms the slow handler sleeps, so a late slow answer would have
    // arrived by now had it not been dropped.
    ProcessEventsFor(std::chrono::milliseconds(400));
    EXPECT_EQ(answers, QStringList{QStringLiteral("fast")});

    // Nothing is handed to an asker that is gone.
    std::atomic<bool> called{false};
    {
        // Destroyed at the end of the block while its slow request runs; 500 ms later the callback
        // has still not been called.
        TServiceRequests gone;
        gone.Get(Url("/slow"), [&](const TServiceAnswer &) { called = true; });
    }
    ProcessEventsFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(called);
}

TEST_F(ServiceRequests, FailuresSayWhatFailedAndAnErrorPageIsKept)
{
    QString closed;
    {
        // A server started and then destroyed leaves a loopback port where nothing listens, so a
        // request to it cannot connect.
        LoopbackServer gone;
        gone.Start();
        closed = QString::fromStdString(gone.Url("/search"));
    }
    TServiceRequests requests;
    // A 200 gives no failure text. Another status keeps the error page's body and names the
    // status. An unreachable host gives status 0 and an empty body, and the text names the host
    // and the port taken from the URL.
    const struct {
        QString Url;
        int Status;
        QByteArray Body;
        QString Failure;
    } cases[] = {
        {Url("/fast"), 200, "fast", QString()},
        {Url("/busy"), 503, "Too many requests, try later", QStringLiteral("Nominatim answered with HTTP status 503.")},
        {closed, 0, QByteArray(),
         QStringLiteral("Nominatim cannot be reached (127.0.0.1:%1).").arg(QUrl(closed).port())},
    };
    for (const auto &c : cases) {
        std::optional<TServiceAnswer> answer;
        requests.Get(c.Url, [&](const TServiceAnswer &a) { answer = a; });
        ASSERT_TRUE(ProcessEventsUntil([&] { return answer.has_value(); })) << qPrintable(c.Url);
        EXPECT_EQ(answer->Status, c.Status) << qPrintable(c.Url);
        EXPECT_EQ(answer->Body, c.Body) << qPrintable(c.Url);
        EXPECT_EQ(ServiceFailureText(QStringLiteral("Nominatim"), c.Url, *answer), c.Failure);
    }
}

TEST(SearchQuery, BytesOutsideTheSafeSetArePercentEncodedInUpperCase)
{
    // The query is encoded as UTF-8 bytes. Each byte outside letters, digits and -._~!$'()*,
    // becomes %XX in upper case, so "é" becomes %C3%A9, a space %20 rather than +, and the euro
    // sign its three bytes. An empty query gives an empty string.
    const struct {
        QString Query;
        const char *Encoded;
    } cases[] = {
        {QStringLiteral("Nové Mesto"), "Nov%C3%A9%20Mesto"},
        {QStringLiteral("\" % < > [ \\ ] ^ ` { | } # & + / : ; = ? @"),
         "%22%20%25%20%3C%20%3E%20%5B%20%5C%20%5D%20%5E%20%60%20%7B%20%7C%20%7D%20%23%20%26%20%2B%20%2F%20%3A%20%3B%20"
         "%3D%20%3F%20%40"},
        {QStringLiteral("AZaz09-._~!$'()*,"), "AZaz09-._~!$'()*,"},
        {QString::fromUtf8("\t\x01\x7F"), "%09%01%7F"},
        {QString(QChar(0x20AC)), "%E2%82%AC"},
        {QString(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EncodeSearchQuery(c.Query), QString::fromLatin1(c.Encoded)) << qPrintable(c.Query);
}

TEST(SearchQuery, BothRequestFormsCarryTheEncodedQueryAndTheProjectOneThePositionWithADot)
{
    // A host without a scheme gets https. A full base URL is used as given, and its trailing slash
    // is not doubled. The encoded query is followed by format=json and limit=30.
    EXPECT_EQ(NominatimSearchUrl(QStringLiteral("nominatim.example"), QStringLiteral("Nové Mesto")),
              QStringLiteral("https://nominatim.example/search?q=Nov%C3%A9%20Mesto&format=json&limit=30"));
    EXPECT_EQ(NominatimSearchUrl(QStringLiteral("http://127.0.0.1:8080/"), QStringLiteral("a&b")),
              QStringLiteral("http://127.0.0.1:8080/search?q=a%26b&format=json&limit=30"));

    // A system that writes decimals with a comma changes nothing in the request.
    const QLocale previous;
    // Both Qt's default locale and the C numeric locale are switched to ones that write a decimal
    // comma, using the first C locale the system has. Both are restored before the check, so a
    // failing expectation leaves them unchanged.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "sk_SK.UTF-8", "cs_CZ.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name))
            break;
    // The float 48.1439991f widened to double reads 48.1440010070801 at 15 significant digits, and
    // 17.1f reads 17.1000003814697. Both keep a dot under the comma locales.
    const QString url = ProjectSearchUrl(QStringLiteral("api.example"), QStringLiteral("Nové Mesto"), 48.1439991f, 17.1f);
    std::setlocale(LC_NUMERIC, numeric.c_str());
    QLocale::setDefault(previous);
    EXPECT_EQ(url, QStringLiteral("http://api.example/api/0.1/q/Nov%C3%A9%20Mesto?lat=48.1440010070801&lon=17.1000003814697"));
}

TEST(SearchAnswer, FieldsComeAsNumbersOrNumericTextAndMissingOnesAreEmpty)
{
    // Fields may be JSON numbers or numeric strings. Text that is no number, such as "abc", a
    // latitude of 1e300 and a longitude of -200 each give 0. A non-object entry such as 7 still
    // yields a place, with empty fields.
    const TSearchAnswer project = ParseSearchAnswer(TSearchService::Project, R"([
        {"type":"city","name":"Nové Mesto","icon":"city.png","is_in":"Slovakia","category":"place",
         "node_id":1234567890123,"lat":48.75,"lon":"19.5"},
        {"lat":"-33.9","lon":"abc","node_id":"77"},
        {"lat":1e300,"lon":-200},
        7
    ])");
    ASSERT_EQ(project.Kind, TSearchAnswerKind::Places);
    ASSERT_EQ(project.Places.size(), 4u);
    const TSearchObject &first = project.Places[0];
    EXPECT_EQ(first.Kind, QStringLiteral("city"));
    EXPECT_EQ(first.Name, QStringLiteral("Nové Mesto"));
    EXPECT_EQ(first.Icon, QStringLiteral("city.png"));
    EXPECT_EQ(first.IsIn, QStringLiteral("Slovakia"));
    EXPECT_EQ(first.Category, QStringLiteral("place"));
    // 1234567890123 is beyond 32 bits, and Id still holds it exactly.
    EXPECT_EQ(first.Id, 1234567890123);
    EXPECT_EQ(first.Lat, 48.75);
    EXPECT_EQ(first.Lon, 19.5);
    const TSearchObject &second = project.Places[1];
    EXPECT_TRUE(second.Name.isEmpty() && second.IsIn.isEmpty() && second.Category.isEmpty());
    EXPECT_EQ(second.Lat, -33.9);
    EXPECT_EQ(second.Lon, 0) << "unreadable text counts as missing";
    EXPECT_EQ(second.Id, 77);
    EXPECT_EQ(project.Places[2].Lat, 0) << "a position off the globe counts as missing";
    EXPECT_EQ(project.Places[2].Lon, 0);
    EXPECT_TRUE(project.Places[3].Name.isEmpty());

    // Nominatim's own field names; its "jsonv2" form calls the class "category".
    const TSearchAnswer nominatim = ParseSearchAnswer(TSearchService::Nominatim, R"([
        {"type":"stream","display_name":"Italia","name":"not this","class":"waterway","is_in":"not this",
         "osm_id":"62194430","lat":"-62.17462","lon":"-58.5155525"},
        {"display_name":"Palais","category":"tourism","osm_id":3299902,"lat":50.8,"lon":4.36}
    ])");
    // For Nominatim the name comes from display_name and the category from class or category. Its
    // name and is_in fields are ignored, as the first entry's "not this" values show.
    ASSERT_EQ(nominatim.Places.size(), 2u);
    EXPECT_EQ(nominatim.Places[0].Name, QStringLiteral("Italia"));
    EXPECT_EQ(nominatim.Places[0].Category, QStringLiteral("waterway"));
    EXPECT_TRUE(nominatim.Places[0].IsIn.isEmpty());
    EXPECT_EQ(nominatim.Places[0].Id, 62194430);
    EXPECT_EQ(nominatim.Places[0].Lat, -62.17462);
    EXPECT_EQ(nominatim.Places[0].Lon, -58.5155525);
    EXPECT_EQ(nominatim.Places[1].Category, QStringLiteral("tourism"));

    // An empty array is a valid list of no places, and a JSON object is NotAList. HTML or an empty
    // body is Unreadable.
    EXPECT_EQ(ParseSearchAnswer(TSearchService::Nominatim, "[ ]").Kind, TSearchAnswerKind::Places);
    EXPECT_EQ(ParseSearchAnswer(TSearchService::Nominatim, R"({"error":"Bad query"})").Kind, TSearchAnswerKind::NotAList);
    EXPECT_EQ(ParseSearchAnswer(TSearchService::Nominatim, "<html><body>Welcome</body></html>").Kind,
              TSearchAnswerKind::Unreadable);
    EXPECT_EQ(ParseSearchAnswer(TSearchService::Nominatim, "").Kind, TSearchAnswerKind::Unreadable);
}

TEST(SearchAnswer, ItemTextsFollowTheService)
{
    // Builds a place with only the three fields the item text reads.
    const auto place = [](const char *Name, const char *IsIn, const char *Category) {
        TSearchObject p;
        p.Name = QString::fromUtf8(Name);
        p.IsIn = QString::fromUtf8(IsIn);
        p.Category = QString::fromUtf8(Category);
        return p;
    };
    // For the project service the text is the name, then ", " and IsIn when present, then " / "
    // and Category when present. For Nominatim it is the name alone.
    const struct {
        TSearchService Service;
        TSearchObject Place;
        const char *Text;
    } cases[] = {
        {TSearchService::Project, place("Nové Mesto", "Slovakia", "city"), "Nové Mesto, Slovakia / city"},
        {TSearchService::Project, place("Nové Mesto", "", ""), "Nové Mesto"},
        {TSearchService::Project, place("Nové Mesto", "", "city"), "Nové Mesto / city"},
        {TSearchService::Project, place("Nové Mesto", "Slovakia", ""), "Nové Mesto, Slovakia"},
        {TSearchService::Nominatim, place("Italia", "Antarctica", "waterway"), "Italia"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SearchItemText(c.Service, c.Place), QString::fromUtf8(c.Text));
}

} // namespace
