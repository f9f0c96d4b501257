// The routing requests and the reading of their answers, apart from any window.
#include "RouteRequest.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// One degree of latitude on the 6371 km sphere.
constexpr double OneDegreeKm = 111.195;

// The user's locale writes "," for decimals; the program's own numbers keep ".".
class CommaLocale {
public:
    // FPrevious is already a copy of the current default locale when this body runs, so the
    // destructor can restore it after the German one is set.
    CommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~CommaLocale() { QLocale::setDefault(FPrevious); }

private:
    QLocale FPrevious;
};

TEST(RoutingTypes, CaptionsServicesAndTheOptionsEachOffers)
{
    // The strings are compared exactly, trailing spaces included.
    const char *captions[] = {"YOURS Motorcar",        "YOURS Bicycle ",       "YOURS Foot ",
                              "Karvela Motorcar (sk)", "Karvela Bicycle (sk)", "Karvela Hiking (sk)",
                              "Karvela Foot (sk)",     "Beta BPACK: shortest (sk)", "Beta BPACK: fastest (sk)"};
    const char *vehicles[] = {"motorcar", "bicycle", "foot", "motorcar", "bicycle", "hiking", "foot",
                              "cars_shortest.bpack", "cars_fastest.bpack"};
    // There are nine entries: the first three use YOURS and the rest use the project service. Only
    // the two motorcar entries, 0 and 3, offer the fastest choice. Only the YOURS entries ignore
    // stopovers.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(RoutingTypes[i].Caption, captions[i]);
        EXPECT_STREQ(RoutingTypes[i].Vehicle, vehicles[i]);
        EXPECT_EQ(RoutingTypes[i].Service, i < 3 ? TRoutingService::Yours : TRoutingService::Project);
        EXPECT_EQ(RoutingOffersFastest(i), i == 0 || i == 3);
        EXPECT_EQ(RoutingIgnoresStopovers(i), i < 3);
    }
    // None chosen: YOURS by car, without the fastest choice.
    EXPECT_EQ(&RoutingTypeAt(-1), &RoutingTypes[0]);
    // One past the last entry falls back to the first, just as -1 does.
    EXPECT_EQ(&RoutingTypeAt(9), &RoutingTypes[0]);
    EXPECT_FALSE(RoutingOffersFastest(-1));
}

TEST(RouteRequestUrl, YoursTakesStartAndEndTheProjectEveryPointInOrder)
{
    // The comma locale is active, yet the URLs must still write "." in their numbers.
    CommaLocale comma;
    // 17.1f and 48.1f are not exact in float, so once widened they print as 17.1000003814697 and
    // 48.0999984741211. 48.25, 17.5 and -48.75 are exact and print short.
    const std::vector<TPointF> points{{17.1f, 48.1f}, {17.5f, 48.25f}, {19.0f, -48.75f}};
    const QString yours = QStringLiteral("http://127.0.0.1:9/");
    const QString project = QStringLiteral("api.karvela.invalid");
    // YOURS takes only the first and last point, latitude before longitude. The 48.25/17.5
    // stopover is left out, and fast is 1 or 0 from the flag.
    EXPECT_EQ(RouteRequestUrl(RoutingTypes[0], points, true, yours, project),
              QStringLiteral("http://127.0.0.1:9/api/1.0/gosmore.php?format=kml&flat=48.0999984741211&flon=17.1000003814697"
                             "&tlat=-48.75&tlon=19&v=motorcar&fast=1&layer=mapnik"));
    EXPECT_EQ(RouteRequestUrl(RoutingTypes[2], points, false, yours, project),
              QStringLiteral("http://127.0.0.1:9/api/1.0/gosmore.php?format=kml&flat=48.0999984741211&flon=17.1000003814697"
                             "&tlat=-48.75&tlon=19&v=foot&fast=0&layer=mapnik"));
    EXPECT_EQ(RouteRequestUrl(RoutingTypes[3], points, true, yours, project),
              QStringLiteral("http://api.karvela.invalid/api/0.1/r/48.0999984741211%7C17.1000003814697/48.25%7C17.5"
                             "/-48.75%7C19/motorcar/fastest"));
    EXPECT_EQ(RouteRequestUrl(RoutingTypes[8], points, false, yours, project),
              QStringLiteral("http://api.karvela.invalid/api/0.1/r/48.0999984741211%7C17.1000003814697/48.25%7C17.5"
                             "/-48.75%7C19/cars_fastest.bpack"));
    // A single point makes no route, so the URL is empty.
    EXPECT_TRUE(RouteRequestUrl(RoutingTypes[3], {{17.1f, 48.1f}}, true, yours, project).isEmpty());
}

// One answer text, the service whose form it is in, and the points, distance and time it must
// give.
struct AnswerCase {
    const char *Name;
    TRoutingService Service;
    const char *Answer;
    std::vector<TPointF> Points;
    double DistanceKm;
    const char *Time;
};

TEST(RouteAnswer, GeometryTimeAndDistanceOfBothForms)
{
    CommaLocale comma;
    // Each expected distance is 48° to 49° on one meridian, which is one degree, 6371 × π / 180 ≈
    // 111.195 km. Pairs with a zero coordinate are dropped, and so are values past float's range,
    // about 3.4e38. The sum then runs straight across them. Only the root's own time elements
    // count, and the later one wins.
    const AnswerCase cases[] = {
        {"kml coordinates, CR LF", TRoutingService::Yours,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<kml xmlns=\"http://earth.google.com/kml/2.0\"><Document>\r\n"
         "<Folder><Placemark><LineString><coordinates>\r\n17.0,48.0\r\n17.0,49.0\r\n</coordinates></LineString>"
         "</Placemark></Folder></Document></kml>\r\n",
         {{17.0f, 48.0f}, {17.0f, 49.0f}}, OneDegreeKm, ""},
        {"kml coordinates, LF and indented", TRoutingService::Yours,
         "<kml><Document><coordinates>\n   17.0,48.0\n   17.0,48.5\n   17.0,49.0\n</coordinates></Document></kml>",
         {{17.0f, 48.0f}, {17.0f, 48.5f}, {17.0f, 49.0f}}, OneDegreeKm, ""},
        {"wkt with time", TRoutingService::Project,
         "<route><time>1:05</time><wkt>LINESTRING(17.0 48.0, 17.0 49.0)</wkt></route>",
         {{17.0f, 48.0f}, {17.0f, 49.0f}}, OneDegreeKm, "1:05"},
        {"zero pairs skipped, the sum goes on past them", TRoutingService::Project,
         "<route><wkt>LINESTRING(17.0 48.0,0 48.5,17.0 0,17.0 49.0)</wkt></route>",
         {{17.0f, 48.0f}, {17.0f, 49.0f}}, OneDegreeKm, ""},
        {"kml pair with a zero", TRoutingService::Yours,
         "<kml><coordinates>17.0,48.0\n0,0\nnot,a number\n17.0,49.0</coordinates></kml>",
         {{17.0f, 48.0f}, {17.0f, 49.0f}}, OneDegreeKm, ""},
        {"only the root's own time, the later one", TRoutingService::Project,
         "<route><leg><time>9</time></leg><time>1</time><time>2:30</time><wkt>(17 48,17 49)</wkt></route>",
         {{17.0f, 48.0f}, {17.0f, 49.0f}}, OneDegreeKm, "2:30"},
        {"no geometry", TRoutingService::Project, "<route><time>5</time></route>", {}, 0, "5"},
        {"one pair", TRoutingService::Project, "<route><wkt>POINT(17 48)</wkt></route>", {{17.0f, 48.0f}}, 0, ""},
        {"not a number anywhere", TRoutingService::Project, "<route><wkt>LINESTRING(nan inf, 1e999 48)</wkt></route>",
         {}, 0, ""},
        {"finite, but beyond what a float holds", TRoutingService::Project,
         "<route><wkt>LINESTRING(17 48, 1e300 48, 17 -3.5e38, 17 49)</wkt></route>",
         {{17.0f, 48.0f}, {17.0f, 49.0f}}, OneDegreeKm, ""},
        {"kml beyond what a float holds", TRoutingService::Yours,
         "<kml><coordinates>17.0,48.0\n1e300,48\n17.0,49.0</coordinates></kml>",
         {{17.0f, 48.0f}, {17.0f, 49.0f}}, OneDegreeKm, ""},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each answer is read in its own service's form. Every case here must give a route, even
        // the one with no geometry.
        const std::optional<TRouteResult> route = ReadRouteAnswer(QByteArray(c.Answer), c.Service);
        ASSERT_TRUE(route);
        EXPECT_EQ(route->Points, c.Points);
        EXPECT_NEAR(route->DistanceKm, c.DistanceKm, 0.01);
        EXPECT_EQ(route->Time, QString::fromUtf8(c.Time));
    }
}

TEST(RouteAnswer, AnAnswerThatIsNoXmlIsNoRoute)
{
    // An empty answer, plain text, an unclosed root, JSON and mismatched tags all give no value at
    // all, not an empty route.
    for (const char *answer : {"", "Internal Server Error", "<route><wkt>LINESTRING(17 48, 17 49)</wkt>",
                               "{\"wkt\": \"LINESTRING(17 48, 17 49)\"}", "<a></b>"}) {
        SCOPED_TRACE(answer);
        EXPECT_FALSE(ReadRouteAnswer(QByteArray(answer), TRoutingService::Project));
    }
}

} // namespace
