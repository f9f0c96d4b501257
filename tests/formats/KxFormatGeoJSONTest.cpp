/*
 * Tests ParseGeoJSON on documents assembled from Feature and Collection strings, checking what
 * reaches a MemorySink. Points and MultiPoint positions become markers, each LineString and
 * polygon ring becomes a track, and GeometryCollections are walked, nested ones too. Names, times
 * and elevations come from the feature's properties and third coordinate. Unusable documents throw
 * EKxError with a reason, damage after valid features keeps those features, and a document cut
 * short is told as ending early instead of throwing.
 */
#include "KxFormatGeoJSON.h"

#include "GpxTestSupport.h"
#include "KxError.h"
#include "MemorySink.h"
#include "MessageCapture.h"

#include <gtest/gtest.h>

namespace {

// Properties default to an empty object. Geometry is spliced in as raw text, so "null" gives a
// feature without a geometry.
QByteArray Feature(const QByteArray &Geometry, const QByteArray &Properties = "{}")
{
    return "{\"type\":\"Feature\",\"properties\":" + Properties + ",\"geometry\":" + Geometry + "}";
}

QByteArray Collection(const QByteArray &Features)
{
    return "{\"type\":\"FeatureCollection\",\"features\":[" + Features + "]}";
}

// Expected sink counts for one document: markers, track points, and tracks.
struct TGeoJsonCase {
    const char *What;
    QByteArray Document;
    std::size_t Markers;
    std::size_t Points;
    int Tracks;
};

TEST(KxFormatGeoJSON, RecordsMapAsTheGeometryTypesSay)
{
    // Some counts worked through. The lines give 2 + 2 + 1 = 5 points in 3 tracks, since a
    // one-position line is still a track. The polygon rings hold 4 and 3, then 3, 3 and 3
    // positions, 16 points in 5 tracks. Off the globe, [181,0], [1,-91] and the one-number [7] are
    // dropped, leaving [1,2] and [3,4,5,6].
    const TGeoJsonCase cases[] = {
        {"a point, and a marker per position of a multipoint",
         Collection(Feature(R"({"type":"Point","coordinates":[1,2]})") + ","
                    + Feature(R"({"type":"MultiPoint","coordinates":[[1,2],[3,4],[5,6]]})")),
         4, 0, 0},
        {"a line, a track per line of a multiline",
         Collection(Feature(R"({"type":"LineString","coordinates":[[1,2],[3,4]]})") + ","
                    + Feature(R"({"type":"MultiLineString","coordinates":[[[1,2],[3,4]],[[5,6]]]})")),
         0, 5, 3},
        {"a track per ring of polygons",
         Collection(Feature(R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]],[[0.2,0.2],[0.3,0.2],[0.2,0.2]]]})")
                    + ","
                    + Feature(R"({"type":"MultiPolygon","coordinates":[[[[0,0],[1,0],[0,0]]],[[[5,5],[6,5],[5,5]],)"
                              R"([[5.1,5.1],[5.2,5.1],[5.1,5.1]]]]})")),
         0, 16, 5},
        {"a collection gives each member, nested ones too; a null geometry nothing",
         Collection(Feature(R"({"type":"GeometryCollection","geometries":[{"type":"Point","coordinates":[1,2]},)"
                            R"({"type":"GeometryCollection","geometries":[{"type":"LineString","coordinates":[[1,2],[3,4]]}]}]})")
                    + "," + Feature("null")),
         1, 2, 1},
        {"a bare geometry and a lone feature count as collections of one",
         R"({"type":"LineString","coordinates":[[1,2],[3,4]]})", 0, 2, 1},
        {"a lone feature", Feature(R"({"type":"Point","coordinates":[1,2,3]})"), 1, 0, 0},
        {"members in any order: coordinates before the type, the geometry before the type",
         R"({"features":[{"geometry":{"coordinates":[[1,2],[3,4]],"type":"LineString"},"type":"Feature"},)"
         R"({"geometry":{"coordinates":[[1,2],[3,4]],"type":"MultiPoint"},"type":"Feature"}],"type":"FeatureCollection"})",
         2, 2, 1},
        {"positions off the globe are skipped, unknown members and deep values ignored",
         Collection(Feature(R"({"type":"LineString","coordinates":[[181,0],[1,2],[1,-91],[3,4,5,6],[7]],"bbox":[[[[1]]]]})",
                            R"({"x":[[[[{"a":[1]}]]]],"name":{"nested":"object"}})")),
         0, 2, 1},
        {"the 2008 crs member naming WGS 84 in any of its forms",
         R"({"type":"FeatureCollection","crs":{"type":"name","properties":{"name":"urn:ogc:def:crs:OGC:1.3:CRS84"}},)"
         R"("features":[{"type":"Feature","crs":{"type":"EPSG","properties":{"code":4326}},"properties":null,)"
         R"("geometry":{"type":"Point","crs":null,"coordinates":[1,2]}}]})",
         1, 0, 0},
    };
    for (const TGeoJsonCase &c : cases) {
        MemorySink sink;
        MessageCapture messages;
        ParseGeoJSON(c.Document, sink);
        EXPECT_EQ(sink.markers.size(), c.Markers) << c.What;
        EXPECT_EQ(sink.vectors.size(), c.Points) << c.What;
        EXPECT_EQ(sink.TrackCount(), c.Tracks) << c.What;
        // No case may report a message, even with unknown members and CRS declarations present.
        EXPECT_TRUE(messages.Messages.isEmpty()) << c.What;
    }
}

TEST(KxFormatGeoJSON, NamesTimesAndElevationsComeFromTheFeature)
{
    MemorySink sink;
    ParseGeoJSON(Collection(Feature(R"({"type":"Point","coordinates":[17.25,48.5,312.5]})",
                                    R"({"title":"fallback","name":"Caf\u00e9 \"A\"","time":"2013-05-12T10:20:30Z"})")
                            + "," + Feature(R"({"type":"MultiPoint","coordinates":[[1,2],[3,4]]})", R"({"title":"T"})")
                            + ",{\"type\":\"Feature\",\"geometry\":{\"type\":\"LineString\",\"coordinates\":"
                              "[[1,2],[1,95],[3,4],[5,6]]},\"properties\":{\"times\":[\"2013-05-12T10:20:30Z\","
                              "\"2013-05-12T10:20:31Z\",null,\"2013-05-12T10:20:33Z\"]}}"),
                 sink);
    ASSERT_EQ(sink.markers.size(), 3u);
    EXPECT_EQ(sink.markers[0]->Name, QString::fromUtf8("Caf\xC3\xA9 \"A\""));
    EXPECT_DOUBLE_EQ(sink.markers[0]->Time, Day20130512 + At102030);
    EXPECT_FLOAT_EQ(sink.markers[0]->Ele, 312.5f);
    EXPECT_EQ(sink.markers[1]->Name, QStringLiteral("T"));
    // Both MultiPoint markers take the feature's title.
    EXPECT_EQ(sink.markers[2]->Name, QStringLiteral("T"));
    // Times pair with positions by index. The second position [1,95] is dropped along with its
    // time, the third has a null time, and the fourth keeps a time 3 s after the first.
    ASSERT_EQ(sink.vectors.size(), 3u);
    // The position off the globe takes its time along; a null time is none.
    EXPECT_DOUBLE_EQ(sink.vectors[0]->Time, Day20130512 + At102030);
    EXPECT_EQ(sink.vectors[1]->Time, 0);
    EXPECT_DOUBLE_EQ(sink.vectors[2]->Time, Day20130512 + At102030 + 3 / 86400.0);
}

struct TRefusedCase {
    const char *What;
    QByteArray Document;
    const char *Message; // the start of it
    // Track points the sink still holds after the exception.
    std::size_t KeptPoints;
};

TEST(KxFormatGeoJSON, RefusesWhatItCannotReadAndSaysWhy)
{
    const QByteArray line = Feature(R"({"type":"LineString","coordinates":[[1,2],[3,4]]})");
    // A crs given by a link is refused and its href named. JSON that is not a GeoJSON object is
    // refused outright. Broken JSON after one feature keeps that feature's two points.
    const TRefusedCase cases[] = {
        {"a crs given by a link", R"({"type":"Point","coordinates":[1,2],"crs":{"type":"link","properties":{"href":"x"}}})",
         "The GeoJSON file's coordinate system (x) cannot be used", 0},
        {"JSON without a GeoJSON type", R"({"collections":[{"id":"a","type":"x"}]})",
         "The file is not GeoJSON", 0},
        {"not an object", "[1,2,3]", "The file is not GeoJSON", 0},
        {"damaged JSON keeps what came before", Collection(line + ",{\"type\":\"Feature\" : : }"),
         "The GeoJSON file is damaged", 2},
    };
    for (const TRefusedCase &c : cases) {
        MemorySink sink;
        try {
            ParseGeoJSON(c.Document, sink);
            ADD_FAILURE() << c.What << ": no error";
        } catch (const EKxError &e) {
            // Only the start of the message is compared.
            EXPECT_TRUE(e.Message().startsWith(QLatin1String(c.Message))) << c.What << ": " << qPrintable(e.Message());
        }
        EXPECT_EQ(sink.vectors.size(), c.KeptPoints) << c.What;
    }
}

TEST(KxFormatGeoJSON, ADocumentCutShortKeepsWhatWasReadAndSaysSo)
{
    const QByteArray whole = Collection(Feature(R"({"type":"Point","coordinates":[1,2]})", R"({"name":"A"})") + ","
                                        + Feature(R"({"type":"LineString","coordinates":[[1,2],[3,4],[5,6]]})"));
    MemorySink sink;
    // The cut falls just before "[5,6]". The marker and the line's first two positions stay, and
    // "ends early" is told instead of an exception being thrown.
    ParseGeoJSON(whole.left(whole.indexOf("[5,6]")), sink);
    ASSERT_EQ(sink.markers.size(), 1u);
    EXPECT_EQ(sink.markers[0]->Name, QStringLiteral("A"));
    EXPECT_EQ(sink.vectors.size(), 2u);
    EXPECT_EQ(sink.Told(), QStringList{QStringLiteral("ends early")});
}

} // namespace
