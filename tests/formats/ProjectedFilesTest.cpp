// Shapefiles and GeoJSON documents in projected systems, read through the loader and
// transformed to WGS 84.
#include "KxError.h"
#include "KxFormatGeoJSON.h"
#include "MemorySink.h"
#include "TestData.h"
#include "VectorFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// About a metre: the figures were computed with PROJ from the files' doubles, the map keeps
// 32-bit floats.
constexpr double Tolerance = 1e-5;

// Bounding box of the positions read. The start values are inverted and lie outside any degree
// range, so the first Add sets all four edges; a box that has seen no point keeps them.
struct TBox {
    double West = 1e9, South = 1e9, East = -1e9, North = -1e9;
    void Add(TPointF P)
    {
        West = std::min<double>(West, P.X);
        East = std::max<double>(East, P.X);
        South = std::min<double>(South, P.Y);
        North = std::max<double>(North, P.Y);
    }
};

// Each row of projected.tsv holds a path, a prj column, the expected first position, and the
// expected west, south, east and north edges. The header row is skipped, and section('/', 2) drops
// the first two path segments, so a cell a/b/shp-proj/x.shp is looked up as shp-proj/x.shp.
TEST(ProjectedShapefiles, LandWhereTheyBelong)
{
    REQUIRE_TESTDATA(table, QStringLiteral("shp-proj/projected.tsv"));
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int read = 0;
    for (const QString &line : lines.mid(1)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        ASSERT_GE(cells.size(), 8) << qPrintable(line);
        const QString path = TestDataPath(cells[0].section(QLatin1Char('/'), 2));
        const QString name = QFileInfo(path).fileName();
        MemorySink sink;
        // A prj column that starts with none marks a file that must be refused, with the file's
        // name before the message. Such a file must also leave the sink empty.
        if (cells[1].startsWith(QLatin1String("none"))) {
            try {
                ReadVectorFile(path, sink);
                ADD_FAILURE() << qPrintable(name) << " was read without a .prj";
            } catch (const EKxError &e) {
                EXPECT_EQ(e.Message(), name + QStringLiteral(": The file holds projected coordinates, but no .prj "
                                                             "file beside it says in which system."));
            }
            EXPECT_TRUE(sink.markers.empty() && sink.vectors.empty()) << qPrintable(name);
            continue;
        }
        ReadVectorFile(path, sink);
        ASSERT_FALSE(sink.markers.empty() && sink.vectors.empty()) << qPrintable(name);
        TBox box;
        for (const auto &marker : sink.markers)
            box.Add(marker->LonLat);
        for (const auto &point : sink.vectors)
            box.Add(point->LonLat);
        // The first position is the first marker when there is one, else the first track point.
        const TPointF first = !sink.markers.empty() ? sink.markers.front()->LonLat : sink.vectors.front()->LonLat;
        EXPECT_NEAR(first.X, cells[2].toDouble(), Tolerance) << qPrintable(name);
        EXPECT_NEAR(first.Y, cells[3].toDouble(), Tolerance) << qPrintable(name);
        EXPECT_NEAR(box.West, cells[4].toDouble(), Tolerance) << qPrintable(name);
        EXPECT_NEAR(box.South, cells[5].toDouble(), Tolerance) << qPrintable(name);
        EXPECT_NEAR(box.East, cells[6].toDouble(), Tolerance) << qPrintable(name);
        EXPECT_NEAR(box.North, cells[7].toDouble(), Tolerance) << qPrintable(name);
        ++read;
    }
    // Only rows that were read count toward this total, so a table holding nothing but refusals
    // still fails.
    EXPECT_GT(read, 0);
}

// Shapefile headers and record headers use big-endian integers while record contents are
// little-endian, hence the separate writers.
void Big(QByteArray &Bytes, std::int32_t Value)
{
    char b[4];
    qToBigEndian(Value, b);
    Bytes.append(b, 4);
}

void Little(QByteArray &Bytes, std::int32_t Value)
{
    char b[4];
    qToLittleEndian(Value, b);
    Bytes.append(b, 4);
}

void Little(QByteArray &Bytes, double Value)
{
    char b[8];
    qToLittleEndian(Value, b);
    Bytes.append(b, 8);
}

// A shapefile of Point records.
QByteArray PointFile(const std::vector<std::pair<double, double>> &Points)
{
    QByteArray bytes;
    Big(bytes, 9994);
    bytes += QByteArray(24, '\0');
    Little(bytes, 1000);
    Little(bytes, 1);
    bytes += QByteArray(64, '\0');
    std::int32_t number = 0;
    for (const auto &[x, y] : Points) {
        Big(bytes, ++number);
        Big(bytes, 10);
        Little(bytes, 1);
        Little(bytes, x);
        Little(bytes, y);
    }
    return bytes;
}

// Plain geographic WGS 84: the cases expect its positions to come through as degrees, unchanged.
const char *const Wgs84Prj = R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],)"
                             R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";
// UTM zone 33N, with central meridian 15° and false easting 500000 m. In the cases below, easting
// 656769 and northing 5334965 land near 17.1077°E, 48.1486°N.
const char *const Utm33Prj =
    R"(PROJCS["WGS_1984_UTM_Zone_33N",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,)"
    R"(298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
    R"(PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",15.0],)"
    R"(PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])";

// Expected positions are compared with the markers to 1e-4 degrees. A refused case lists none, so
// a refusal must leave no markers behind.
struct TPrjCase {
    const char *What;
    const char *PrjName; // none: no .prj
    const char *Prj;
    std::vector<std::pair<double, double>> Points;
    const char *Refusal; // the start of the message after the file's name; none: read
    std::vector<std::pair<double, double>> Expected; // longitude, latitude
};

TEST(ProjectedShapefiles, PrjFilesDecideHowPointsAreRead)
{
    // An infinite coordinate cannot be transformed. It drives both the case where one point is
    // skipped and the case where every point fails.
    const double inf = HUGE_VAL;
    const TPrjCase cases[] = {
        {"a .PRJ in capitals, UTM 33N", "t.PRJ", Utm33Prj, {{656769, 5334965}}, nullptr, {{17.1077, 48.1486}}},
        {"a point UTM cannot place is skipped",
         "t.prj", Utm33Prj, {{656769, 5334965}, {inf, 5334965}}, nullptr, {{17.1077, 48.1486}}},
        {"WGS 84 degrees stay as they are, even off the globe",
         "t.prj", Wgs84Prj, {{17.25, 48.5}, {200, 10}}, nullptr, {{17.25, 48.5}, {200, 10}}},
        {"degrees without a .prj", nullptr, nullptr, {{17.25, 48.5}, {-180, -90}}, nullptr, {{17.25, 48.5}, {-180, -90}}},
        {"metres without a .prj", nullptr, nullptr, {{17.25, 48.5}, {656769, 5334965}},
         "The file holds projected coordinates, but no .prj file beside it says in which system.", {}},
        {"a .prj PROJ cannot read", "t.prj", "PROJCS[\"broken\",GEOGCS[", {{656769, 5334965}},
         "The .prj file beside it names no coordinate system that can be read: ", {}},
        {"a PROJ string is not run", "t.prj", "+proj=utm +zone=33", {{656769, 5334965}},
         "The .prj file beside it names no coordinate system that can be read: ", {}},
        {"no point can be placed", "t.prj", Utm33Prj, {{inf, 1}, {1, inf}},
         "Its points cannot be transformed from the coordinate system of its .prj file: ", {}},
    };
    // Each case gets its own temporary directory, so a .prj written for one case never sits beside
    // another case's t.shp.
    for (const TPrjCase &c : cases) {
        QTemporaryDir dir;
        const QString shp = dir.filePath(QStringLiteral("t.shp"));
        QFile out(shp);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(PointFile(c.Points));
        // Closing flushes the shapefile before the reader opens it.
        out.close();
        // The .prj QFile is closed, and its bytes written out, when it leaves scope at the end of
        // this block, before the read.
        if (c.PrjName != nullptr) {
            QFile prj(dir.filePath(QString::fromLatin1(c.PrjName)));
            ASSERT_TRUE(prj.open(QIODevice::WriteOnly));
            prj.write(c.Prj);
        }
        MemorySink sink;
        // A read that succeeds must be a case without Refusal. A refusal must start with "t.shp: "
        // and the expected text; any tail after that text is not compared.
        try {
            ReadVectorFile(shp, sink);
            EXPECT_EQ(c.Refusal, nullptr) << c.What << ": read";
        } catch (const EKxError &e) {
            ASSERT_NE(c.Refusal, nullptr) << c.What << ": " << qPrintable(e.Message());
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("t.shp: ") + QString::fromLatin1(c.Refusal)))
                << c.What << ": " << qPrintable(e.Message());
        }
        // This runs after either outcome, and refused cases expect zero markers, so nothing read
        // before a refusal may stay in the sink.
        ASSERT_EQ(sink.markers.size(), c.Expected.size()) << c.What;
        for (std::size_t i = 0; i < c.Expected.size(); ++i) {
            EXPECT_NEAR(sink.markers[i]->LonLat.X, c.Expected[i].first, 1e-4) << c.What;
            EXPECT_NEAR(sink.markers[i]->LonLat.Y, c.Expected[i].second, 1e-4) << c.What;
        }
    }
}

// A FeatureCollection with one LineString feature named A, its coordinates inserted verbatim. With
// CrsFirst false the crs member follows the features, so the reader must apply a system it meets
// only after the positions it governs.
QByteArray LineIn(const char *Crs, const char *Coordinates, bool CrsFirst = true)
{
    const QByteArray crs = QByteArrayLiteral("\"crs\":") + Crs;
    const QByteArray features = QByteArrayLiteral(R"("features":[{"type":"Feature","properties":{"name":"A"},)")
        + R"("geometry":{"type":"LineString","coordinates":)" + Coordinates + "}}]";
    return "{\"type\":\"FeatureCollection\"," + (CrsFirst ? crs + "," + features : features + "," + crs) + "}";
}

// The same line under four spellings of EPSG 3857: the URN before and after the features, the
// short EPSG: name, and a crs of type EPSG carrying a numeric code. Each spelling must give the
// same degrees.
TEST(ProjectedGeoJSON, PositionsComeToWGS84WhereverTheCrsStands)
{
    const char *mercator = R"({"type":"name","properties":{"name":"urn:ogc:def:crs:EPSG::3857"}})";
    // 48.1486°N 17.1077°E on the spherical Mercator: R λ, R ln tan(π/4 + φ/2).
    const char *line = "[[1904420.4526,6131612.2811],[1904420.4526,6131612.2811,140]]";
    for (const QByteArray &document :
         {LineIn(mercator, line), LineIn(mercator, line, false),
          LineIn(R"({"type":"name","properties":{"name":"EPSG:3857"}})", line),
          LineIn(R"({"type":"EPSG","properties":{"code":3857}})", line)}) {
        MemorySink sink;
        ParseGeoJSON(document, sink);
        // The second position carries a third value, 140, which must arrive as the elevation after
        // the horizontal transform.
        ASSERT_EQ(sink.vectors.size(), 2u) << document.constData();
        EXPECT_NEAR(sink.vectors[0]->LonLat.X, 17.1077, 1e-5);
        EXPECT_NEAR(sink.vectors[0]->LonLat.Y, 48.1486, 1e-5);
        EXPECT_FLOAT_EQ(sink.vectors[1]->Ele, 140);
    }
    // A single EPSG 5514 position with negative eastings and northings. The looser 5e-3 tolerance,
    // about half a kilometre of latitude, accepts results near 50.209°N 16.850°E.
    const TPointF krovak = [] {
        MemorySink sink;
        ParseGeoJSON(LineIn(R"({"type":"name","properties":{"name":"urn:ogc:def:crs:EPSG::5514"}})",
                            "[[-568991.00,-1050538.63]]"),
                     sink);
        return sink.vectors.at(0)->LonLat;
    }();
    EXPECT_NEAR(krovak.Y, 50.209, 5e-3);
    EXPECT_NEAR(krovak.X, 16.850, 5e-3);
}

// Three systems that must be refused. A linked crs and a PROJ string must both carry the registry
// reason. For the unknown EPSG code the reason is empty, so only the message prefix is checked.
// The crs follows the features, so positions parsed before it must not stay in the sink.
TEST(ProjectedGeoJSON, SystemsThatCannotBeUsedAreRefusedAndNothingStays)
{
    const struct {
        const char *Crs;
        const char *Reason;
    } cases[] = {
        {R"({"type":"link","properties":{"href":"x.wkt"}})", "no registry of systems names it"},
        {R"({"type":"name","properties":{"name":"urn:ogc:def:crs:EPSG::999999"}})", ""},
        {R"({"type":"name","properties":{"name":"+proj=utm +zone=33"}})", "no registry of systems names it"},
    };
    for (const auto &c : cases) {
        MemorySink sink;
        try {
            ParseGeoJSON(LineIn(c.Crs, "[[1,2],[3,4]]", false), sink);
            ADD_FAILURE() << c.Crs << ": read";
        } catch (const EKxError &e) {
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("The GeoJSON file's coordinate system (")))
                << qPrintable(e.Message());
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Reason))) << qPrintable(e.Message());
        }
        EXPECT_TRUE(sink.vectors.empty() && sink.markers.empty()) << c.Crs;
    }
}

} // namespace
