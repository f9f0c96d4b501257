/*
 * Tests of the vector writers. A layer holding awkward names, edge positions, partial elevations
 * and a point without a position is written as KML and GeoJSON and parsed back. The same layer is
 * also written as KML and converted by gpsbabel when it is installed. Other tests check that the
 * file name's extension chooses the save format. They also check that a failed save, whether into
 * a missing folder or past a file-size limit, leaves the earlier file unchanged and no other file
 * behind.
 */
#include "VectorFileWriter.h"

#include "GpxTestSupport.h"
#include "KxError.h"
#include "KxFormatGeoJSON.h"
#include "KxFormatGpx.h"
#include "KxFormatKML.h"
#include "MemorySink.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

// A NaN coordinate gives a record with no position; the checks below expect such records to be
// missing after a round trip.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Names that need escapes in both formats, positions at the edges of what 7 decimals
// keep, elevations on some points only, times to the second, and a point without a
// position whose track break must move to the next point.
void FillLayer(MemorySink &Layer)
{
    auto &cafe = Layer.NewMarker(17.1234567f, 48.7654321f);
    cafe.Name = QStringLiteral(u"Café & <Bar> \"q\" \\ 'a' \U0001F600");
    cafe.Ele = 312.25f;
    cafe.Time = Day20130512 + At102030;
    Layer.NewMarker(0.00001f, -0.0000012f);
    Layer.NewMarker(-179.9999999f, -89.5f).Name = QStringLiteral("tab\tand\nline");
    Layer.NewMarker(NaN, 1).Name = QStringLiteral("left out");
    // Three points form one track that ends at i == 2. The middle point has elevation 0, and Time
    // advances by i/86400 of a day, which is one second per point.
    for (int i = 0; i < 3; ++i) {
        auto &point = Layer.NewVector(16.1f + i * 0.001f, 48.1f, i == 2);
        point.Ele = i == 1 ? 0 : 150.5f + i;
        point.Time = Day20130512 + At102030 + i / 86400.0;
    }
    Layer.NewVector(NaN, 48, true);
    Layer.NewVector(16.2f, 48.2f, false);
    Layer.NewVector(16.3f, 48.3f, true);
    Layer.NewVector(179.9999f, 0, false); // a track of one point
}

TEST(VectorFileWriter, WrittenKmlAndGeoJsonReadBackAsTheLayerWas)
{
    const struct {
        const char *What;
        QByteArray (*Format)(const TVectorSink &);
        void (*Parse)(const QByteArray &, TVectorSink &);
        bool TrackTimes;
    } formats[] = {{"KML", FormatKML, ParseKML, false}, {"GeoJSON", FormatGeoJSON, ParseGeoJSON, true}};
    MemorySink layer;
    FillLayer(layer);
    for (const auto &f : formats) {
        MemorySink back;
        f.Parse(f.Format(layer), back);
        ASSERT_EQ(back.markers.size(), 3u) << f.What;
        for (std::size_t i = 0; i < 3; ++i) {
            const TMapMarkerRecord &was = *layer.markers[i];
            const TMapMarkerRecord &is = *back.markers[i];
            EXPECT_EQ(is.Name, was.Name) << f.What << " " << i;
            EXPECT_NEAR(is.LonLat.X, was.LonLat.X, 1e-7) << f.What << " " << i;
            EXPECT_NEAR(is.LonLat.Y, was.LonLat.Y, 1e-7) << f.What << " " << i;
            EXPECT_EQ(is.Ele, was.Ele) << f.What << " " << i;
            EXPECT_EQ(is.Time, was.Time) << f.What << " " << i;
        }
        ASSERT_EQ(back.vectors.size(), 6u) << f.What;
        EXPECT_EQ(back.TrackCount(), 3) << f.What;
        // Expected breaks after output points 2, 4 and 5, giving three tracks. The last point
        // closes its track even though it was added with EndPoint false.
        const std::size_t from[] = {0, 1, 2, 4, 5, 6}; // the point without a position is left out
        for (std::size_t i = 0; i < 6; ++i) {
            const TMapVectorRecord &was = *layer.vectors[from[i]];
            const TMapVectorRecord &is = *back.vectors[i];
            EXPECT_NEAR(is.LonLat.X, was.LonLat.X, 1e-7) << f.What << " " << i;
            EXPECT_NEAR(is.LonLat.Y, was.LonLat.Y, 1e-7) << f.What << " " << i;
            EXPECT_EQ(is.Ele, was.Ele) << f.What << " " << i;
            EXPECT_EQ(is.Time, f.TrackTimes ? was.Time : 0) << f.What << " " << i;
            EXPECT_EQ(is.EndOfTrack, i == 2 || i == 4 || i == 5) << f.What << " " << i;
        }
    }
}

TEST(VectorFileWriter, GpsbabelReadsTheWrittenKml)
{
    // The test is skipped, not failed, when gpsbabel is not installed.
    const QString gpsbabel = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    QTemporaryDir dir;
    MemorySink layer;
    FillLayer(layer);
    SaveKML(layer, dir.filePath("layer.kml"));
    QProcess run;
    run.start(gpsbabel, {"-i", "kml", "-f", dir.filePath("layer.kml"), "-o", "gpx", "-F", dir.filePath("back.gpx")});
    // waitForFinished takes milliseconds, so gpsbabel gets 60 seconds before the test fails.
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    MemorySink back;
    ParseGPX(ReadFile(dir.filePath("back.gpx")), back);
    ASSERT_EQ(back.markers.size(), 3u);
    EXPECT_EQ(back.markers[0]->Name, layer.markers[0]->Name);
    EXPECT_NEAR(back.markers[0]->LonLat.X, layer.markers[0]->LonLat.X, 1e-7);
    EXPECT_EQ(back.vectors.size(), 6u);
    EXPECT_EQ(back.TrackCount(), 3);
}

TEST(VectorFileWriter, TheNameChoosesTheFormat)
{
    const struct {
        const char *Name;
        std::optional<TVectorSaveFormat> Format;
    } cases[] = {
        {"a.gpx", TVectorSaveFormat::Gpx},      {"a.KML", TVectorSaveFormat::Kml},
        {"a.geojson", TVectorSaveFormat::GeoJson}, {"a.Json", TVectorSaveFormat::GeoJson},
        {"a.txt", std::nullopt},                {"kml", std::nullopt},
        {"/data/x.kml/track", std::nullopt},
    };
    // Expected: only gpx, kml, geojson and json, in any case. A bare "kml" with no dot, or an
    // extension on a folder name, yields no format.
    for (const auto &c : cases)
        EXPECT_EQ(SaveFormatOfName(QString::fromUtf8(c.Name)), c.Format) << c.Name;
}

// Files smaller than the file's write buffer, and larger: Qt's commit does not report a
// buffered write that fails.
TEST(VectorFileWriter, AFailedSaveKeepsThePreviousFileInEveryFormat)
{
    // Each format is saved in two passes: first into a missing folder, which must throw, and then
    // a good save whose bytes are kept as "before". Points are then added and the file size is
    // capped at before+100 bytes so the next save fails partway through. 100 and 5000 points give
    // files below and above the write buffer.
    for (const TVectorSaveFormat format : {TVectorSaveFormat::Gpx, TVectorSaveFormat::Kml, TVectorSaveFormat::GeoJson})
        for (const int points : {100, 5000}) {
            const QString name = QStringLiteral("keep.") + SaveFormatExtension(format);
            const std::string what = name.toStdString() + " with " + std::to_string(points) + " points";
            QTemporaryDir dir;
            MemorySink layer;
            layer.NewMarker(1, 2);
            EXPECT_THROW(SaveVectorFile(layer, dir.filePath("missing-folder/" + name), format), EKxError) << what;

            const QString file = dir.filePath(name);
            SaveVectorFile(layer, file, format);
            const QByteArray before = ReadFile(file);
            for (int i = 0; i < points; ++i)
                layer.NewVector(static_cast<float>(i) / 1000, 1, false);
            {
                // The inner block scopes the limit, so it is lifted before the file is read back
                // and compared.
                const FileSizeLimit limit(static_cast<rlim_t>(before.size() + 100));
                ASSERT_TRUE(limit.Active());
                EXPECT_THROW(SaveVectorFile(layer, file, format), EKxError) << what;
            }
            EXPECT_TRUE(ReadFile(file) == before) << what << ": the previous file is unchanged";
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList{name})
                << what << ": no half-written file and no temporary file is left";
        }
}

} // namespace
