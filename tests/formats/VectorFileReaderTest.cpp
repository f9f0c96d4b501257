#include "VectorFileReader.h"

#include "KxError.h"
#include "MemorySink.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(VectorFileReader, TheExtensionChoosesTheReader)
{
    const struct {
        const char *name;
        TVectorFileKind kind;
    } cases[] = {
        {"track.GPX", TVectorFileKind::Gpx},  {"track.gpx", TVectorFileKind::Gpx},
        {"track.xml", TVectorFileKind::Gpx},  {"track", TVectorFileKind::Gpx},
        {"log.nmea", TVectorFileKind::Nmea},  {"LOG.NMEA", TVectorFileKind::Nmea},
        {"roads.shp", TVectorFileKind::Shp},  {"map.osm", TVectorFileKind::Osm},
        {"area.osm.pbf", TVectorFileKind::Pbf}, {"/data/maps.osm/track", TVectorFileKind::Gpx},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VectorFileKind(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST(VectorFileReader, ReadsSampleFilesOfEveryReaderAndReplacesEarlierContent)
{
    REQUIRE_TESTDATA(gpx, QStringLiteral("gpx/gpxpy_route.gpx"));
    REQUIRE_TESTDATA(nmea, QStringLiteral("nmea/gpsbabel_track_nmea.nmea"));
    REQUIRE_TESTDATA(shp, QStringLiteral("shp/shapelib_mexico_cities.shp"));
    REQUIRE_TESTDATA(osm, QStringLiteral("osm/josm_user-sample.osm"));
    REQUIRE_TESTDATA(pbf, QStringLiteral("pbf/mama_monaco-latest.osm.pbf"));
    MemorySink sink;
    EXPECT_TRUE(ReadVectorFile(gpx, sink).ZoomToExtents);
    EXPECT_EQ(sink.vectors.size(), 55u); // one route of 55 points
    ReadVectorFile(nmea, sink);
    EXPECT_EQ(sink.vectors.size(), 154u);
    EXPECT_LT(sink.vectors.front()->LonLat.X, 0.0f); // western hemisphere
    ReadVectorFile(shp, sink);
    EXPECT_TRUE(sink.vectors.empty());
    EXPECT_EQ(sink.markers.size(), 36u);
    EXPECT_TRUE(sink.osmStyle);
    ReadVectorFile(osm, sink);
    EXPECT_TRUE(sink.markers.empty());
    EXPECT_EQ(sink.vectors.size(), 62u); // three ways
    EXPECT_FALSE(sink.elevationProfile);
    ReadVectorFile(pbf, sink);
    EXPECT_EQ(sink.TrackCount(), 4538);
}

TEST(VectorFileReader, AMissingFileFailsWithItsName)
{
    MemorySink sink;
    try {
        ReadVectorFile(QStringLiteral("/no/such/folder/track.gpx"), sink);
        ADD_FAILURE() << "no error";
    } catch (const EKxError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("/no/such/folder/track.gpx")));
    }
}

} // namespace
