/*
 * Tests of ReadVectorFile and VectorFileKind: the extension picks the reader, and sample files of
 * five readers are loaded one after another into one MemorySink. The other tests check that errors
 * and empty results start with the file's name and that documents ending early keep their points
 * and add a warning. They also check that files cut short or damaged during a load raise an
 * EKxError that leaves the layer's earlier records in place. Helpers build GPX, OSM and PBF
 * documents in memory and write them into a QTemporaryDir. ShrinkingFileSink truncates its file
 * from inside the reader's first NewVector callback, so the cut lands while the load is running.
 */
#include "VectorFileReader.h"

#include "KxError.h"
#include "MemorySink.h"
#include "PbfTestFile.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/mman.h>

namespace {

// Expected: only the last extension counts, in any case. A name with no extension, or with ".xml",
// gives GPX, and a dot in a folder name ("maps.osm/track") is ignored, so "ride.fit.gpx" is GPX
// and "area.osm.pbf" is PBF.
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
        {"places.KML", TVectorFileKind::Kml}, {"places.kmz", TVectorFileKind::Kmz},
        {"roads.GeoJSON", TVectorFileKind::GeoJson}, {"roads.json", TVectorFileKind::GeoJson},
        {"ride.Tcx", TVectorFileKind::Tcx},   {"ride.FIT", TVectorFileKind::Fit},
        {"ride.fit.gpx", TVectorFileKind::Gpx},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VectorFileKind(QString::fromUtf8(c.name)), c.kind) << c.name;
}

// One sink is reused for all five loads, so each check also shows what the previous load left
// behind. After the SHP file no vectors remain, and after the OSM file no markers remain. The
// counts are those of the sample files.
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
    // The 154 NMEA points are gone: the shapefile gives markers only.
    EXPECT_TRUE(sink.vectors.empty());
    EXPECT_EQ(sink.markers.size(), 36u);
    EXPECT_TRUE(sink.osmStyle);
    ReadVectorFile(osm, sink);
    EXPECT_TRUE(sink.markers.empty());
    EXPECT_EQ(sink.vectors.size(), 62u); // three ways
    // Set to true by nothing read so far: OSM ways carry no elevation profile.
    EXPECT_FALSE(sink.elevationProfile);
    ReadVectorFile(pbf, sink);
    EXPECT_EQ(sink.TrackCount(), 4538);
}

// "Which of eight files?": every error starts with the name of the file it is about.
TEST(VectorFileReader, EveryErrorStartsWithTheFilesName)
{
    QTemporaryDir dir;
    // The NMEA sentence's time field 243519 has an hour of 24, which the time encoding rejects.
    // The OSM case repeats node id 1.
    const struct {
        const char *name;
        QByteArray content; // none: the file is missing
        const char *message;
    } cases[] = {
        {"track.gpx", {}, "track.gpx: The file cannot be opened (No such file or directory)."},
        {"roads.shp", "not a shapefile", "roads.shp: Not SHP file"},
        {"log.nmea", "$GPRMC,243519,A,4807.038,N,01131.000,E,0,0,230394,0,W*6A\n",
         "log.nmea: Invalid argument to time encode."},
        {"city.osm", "<osm><node id='1' lat='1' lon='1'/><node id='1' lat='2' lon='2'/></osm>",
         "city.osm: Duplicates not allowed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        // The null array of the first case skips writing, so the reader meets a missing file; an
        // empty but non-null array would still create one.
        if (!c.content.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        MemorySink sink;
        try {
            // Returning normally counts as a failure: each case must throw.
            ReadVectorFile(path, sink);
            ADD_FAILURE() << "no error";
        } catch (const EKxError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}

// Latitudes are written as the text "48." followed by the index, so each point's opening tag is
// unique. For example, the 21st point begins with <trkpt lat="48.20", which the cut test searches
// for to keep exactly 20 points.
QByteArray Gpx(int Points)
{
    QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n";
    for (int i = 0; i < Points; ++i)
        gpx += "<trkpt lat=\"48." + QByteArray::number(i) + "\" lon=\"17.1\"><ele>100</ele></trkpt>\n";
    return gpx + "</trkseg></trk></gpx>\n";
}

// Failures are reported with EXPECT because gtest's ASSERT macros can only be used in functions
// returning void; the test goes on with whatever was written.
QString WriteIn(const QTemporaryDir &Dir, const char *Name, const QByteArray &Content)
{
    const QString path = Dir.filePath(QString::fromUtf8(Name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(Content), Content.size());
    return path;
}

// A file read without an error that gives no marker and no point says so, and why where
// its reader can tell.
TEST(VectorFileReader, AFileThatGivesNothingSaysSoAndWhy)
{
    // Each expected Nothing is "name: " + this sentence + the case's reason, and the reason brings
    // its own leading colon.
    const char *const nothing = "The file holds nothing this program can show";
    const struct {
        const char *name;
        QByteArray content;
        const char *why; // after the sentence above
    } cases[] = {
        {"empty.gpx", "", ": it is empty."},
        {"notes.gpx", "Buy milk.\nCall the hut.\n", ": it is not a GPX document."},
        {"bare.gpx", "<?xml version='1.0'?><gpx version='1.1'></gpx>", ": it holds no waypoints, routes or tracks."},
        {"fixes.nmea", "$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n",
         ": it has no RMC sentences, the ones that give positions."},
        {"nofix.nmea", "$GPRMC,123519,V,,,,,,,230394,,*6A\r\n", ": none of its RMC sentences gives a valid position."},
        {"nodes.osm", "<osm><node id='1' lat='48' lon='17'/></osm>",
         ": it has no ways, the only part of OpenStreetMap data shown."},
        {"page.osm", "<html><body>Not found</body></html>", ": it is not an OpenStreetMap document."},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemorySink sink;
        const TVectorFileRead read = ReadVectorFile(WriteIn(dir, c.name, c.content), sink);
        EXPECT_EQ(read.Nothing, QStringLiteral("%1: %2%3").arg(QString::fromUtf8(c.name), QString::fromUtf8(nothing),
                                                               QString::fromUtf8(c.why)));
    }
    // A file with a single waypoint gives something, so Nothing stays a null QString.
    MemorySink sink;
    EXPECT_EQ(ReadVectorFile(WriteIn(dir, "one.gpx", "<gpx><wpt lat='1' lon='2'/></gpx>"), sink).Nothing, QString());
}

// A document that ends before its root closes keeps what was read, and the user is told
// the file may be incomplete; a whole document gives no such warning.
TEST(VectorFileReader, ACutShortDocumentKeepsWhatWasReadAndSaysSo)
{
    const QByteArray gpx = Gpx(40);
    const QByteArray osm = "<?xml version='1.0'?><osm><node id='1' lat='48' lon='17'/><node id='2' lat='48.1' "
                           "lon='17.1'/><way id='3'><nd ref='1'/><nd ref='2'/></way>\n</osm>\n";
    // cut.gpx stops just before the 21st track point, so 20 remain. cut.osm loses only "</osm>\n":
    // its way is already complete, so both points still load, and only the warning tells it apart
    // from the whole document.
    const struct {
        const char *name;
        QByteArray content;
        std::size_t points;
        bool warned;
    } cases[] = {
        {"whole.gpx", gpx, 40, false},
        {"cut.gpx", gpx.left(gpx.indexOf("<trkpt lat=\"48.20\"")), 20, true},
        {"whole.osm", osm, 2, false},
        {"cut.osm", osm.left(osm.indexOf("</osm>")), 2, true},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemorySink sink;
        const TVectorFileRead read = ReadVectorFile(WriteIn(dir, c.name, c.content), sink);
        EXPECT_EQ(sink.vectors.size(), c.points);
        const QStringList expected{QStringLiteral("%1 ends early: it may be incomplete").arg(QString::fromUtf8(c.name))};
        EXPECT_EQ(read.Warnings, c.warned ? expected : QStringList());
    }
}

// A layer that cuts its file short when the first track point arrives: the reader has read
// the start of the file by then, and its other threads may be reading further on.
class ShrinkingFileSink : public MemorySink {
public:
    // The cut fires on the first call only, then disarms by setting cutTo to -1. The test checks
    // that -1 afterwards to prove the file really was cut.
    TMapVectorRecord &NewVector(float Lon, float Lat, bool EndPoint) override
    {
        if (cutTo >= 0) {
            EXPECT_TRUE(QFile::resize(path, cutTo));
            cutTo = -1;
        }
        return MemorySink::NewVector(Lon, Lat, EndPoint);
    }

    QString path;
    qint64 cutTo = -1; // armed when not negative
};

// What every test layer holds before the load it survives.
void FillLayer(MemorySink &Sink)
{
    Sink.NewMarker(5, 6).Name = QStringLiteral("kept");
    Sink.NewVector(1, 1, false);
    Sink.NewVector(2, 2, true);
    Sink.osmStyle = false;
    Sink.elevationProfile = true;
    Sink.distanceKm = 7;
}

void ExpectLayerAsFilled(const MemorySink &Sink)
{
    // The size checks are ASSERTs so that markers[0] and vectors[1] are never indexed out of
    // range.
    ASSERT_EQ(Sink.markers.size(), 1u);
    EXPECT_EQ(Sink.markers[0]->Name, QStringLiteral("kept"));
    ASSERT_EQ(Sink.vectors.size(), 2u);
    EXPECT_EQ(Sink.vectors[1]->LonLat, (TPointF{2, 2}));
    EXPECT_FALSE(Sink.osmStyle);
    EXPECT_TRUE(Sink.elevationProfile);
    EXPECT_EQ(Sink.distanceKm, 7.0f);
}

// Ways of a hundred nodes each, far beyond the size from which two threads read it.
QByteArray LargeOsm()
{
    QByteArray osm = "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\">\n";
    // The loop stops once the text reaches 6 << 20 = 6291456 bytes. Way w uses node ids w*100+1 to
    // w*100+100, so way 0 has 1..100 and way 1 has 101..200. No id repeats, which matters because
    // the OSM reader rejects duplicates.
    for (int way = 0; osm.size() < (6 << 20); ++way) {
        QByteArray refs;
        for (int i = 0; i < 100; ++i) {
            const QByteArray id = QByteArray::number(way * 100 + i + 1);
            osm += "<node id=\"" + id + "\" lat=\"48." + id + "\" lon=\"17." + id + "\" version=\"1\"/>\n";
            refs += "<nd ref=\"" + id + "\"/>";
        }
        osm += "<way id=\"" + QByteArray::number(way + 1) + "\">" + refs + "</way>\n";
    }
    return osm + "</osm>\n";
}

// Blocks of a way through two thousand nodes each, decoded by several workers.
QByteArray ManyBlockPbf(qint64 &FirstBlockEnd)
{
    using namespace PbfTestFile;
    std::string file = HeaderFrame();
    // Node ids block*2000+i+1 never repeat across the 60 blocks. Odd blocks are zlib-packed and
    // even ones raw, so both decoding paths run. FirstBlockEnd is the size right after block 0, so
    // cutting there leaves the header and one whole block.
    for (std::int64_t block = 0; block < 60; ++block) {
        std::vector<Node> nodes;
        std::vector<std::int64_t> way;
        for (std::int64_t i = 0; i < 2000; ++i) {
            nodes.push_back({block * 2000 + i + 1, 17 + i * 1e-4, 48 + block * 1e-3});
            way.push_back(block * 2000 + i + 1);
        }
        file += DataFrame(nodes, {way}, {}, block % 2 ? Packing::Zlib : Packing::Raw);
        if (block == 0)
            FirstBlockEnd = qint64(file.size());
    }
    return Bytes(file);
}

TEST(VectorFileReader, AFileThatShrinksWhileItIsReadEndsTheLoadAndKeepsTheLayer)
{
    qint64 pbfFirstBlockEnd = 0;
    const QByteArray pbf = ManyBlockPbf(pbfFirstBlockEnd);
    const struct {
        const char *name;
        QByteArray content;
        qint64 cutTo;
    } cases[] = {
        {"large.osm", LargeOsm(), 64 << 10},     // pages fault on both scanning threads
        {"blocks.osm.pbf", pbf, pbfFirstBlockEnd}, // pages fault on the block workers
        {"medium.gpx", Gpx(20000), 64 << 10},    // read on one thread: pages fault on it
        {"small.gpx", Gpx(30), 1000},            // cut inside its last page: nothing faults
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShrinkingFileSink sink;
        sink.path = dir.filePath(QString::fromUtf8(c.name));
        QFile file(sink.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.content), c.content.size());
        file.close();
        FillLayer(sink);
        // The sink is armed only after FillLayer, because FillLayer calls NewVector itself and
        // would otherwise cut the file before the read began.
        sink.cutTo = c.cutTo;
        try {
            ReadVectorFile(sink.path, sink);
            ADD_FAILURE() << "no error";
        } catch (const EKxError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("%1: The file changed or could not be read while loading.")
                                       .arg(QString::fromUtf8(c.name)));
        }
        EXPECT_EQ(sink.cutTo, -1) << "the file was never cut";
        ExpectLayerAsFilled(sink);
    }
}

TEST(VectorFileReader, AFailedLoadNeverTakesTheRecordsTheLayerHeld)
{
    using namespace PbfTestFile;
    // The repeated node 2 comes after the way, so the reader has already produced the way's two
    // points when it throws. Into an empty layer those points stay; into a filled layer the
    // earlier records must survive. The damaged PBF has a valid block followed by a frame whose
    // blob is not a block.
    const QByteArray duplicateNode = "<osm><node id='1' lat='1' lon='1'/><node id='2' lat='2' lon='2'/>"
                                     "<way id='9'><nd ref='1'/><nd ref='2'/></way><node id='2' lat='3' lon='3'/></osm>";
    const QByteArray damagedPbf = Bytes(HeaderFrame() + DataFrame({{1, 1, 1}, {2, 2, 2}}, {{1, 2}})
                                        + Frame("OSMData", Blob("not a block at all")));
    const struct {
        const char *name;
        QByteArray content;
        bool layerFilled;
        std::size_t pointsKept; // into an empty layer
    } cases[] = {
        {"duplicate.osm", duplicateNode, true, 0},
        {"duplicate.osm", duplicateNode, false, 2}, // as far as the reader came
        {"damaged.osm.pbf", damagedPbf, true, 0},
        {"damaged.osm.pbf", damagedPbf, false, 0},  // a PBF file that fails changes nothing
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        // The names repeat across cases, so the trace also says whether the layer was filled.
        SCOPED_TRACE(testing::Message() << c.name << (c.layerFilled ? " into a filled layer" : " into an empty one"));
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.content), c.content.size());
        file.close();
        MemorySink sink;
        if (c.layerFilled)
            FillLayer(sink);
        EXPECT_THROW(ReadVectorFile(path, sink), EKxError);
        if (c.layerFilled) {
            ExpectLayerAsFilled(sink);
        } else {
            EXPECT_TRUE(sink.markers.empty());
            EXPECT_EQ(sink.vectors.size(), c.pointsKept);
        }
    }
}

// The handler that keeps a shrinking file readable answers only for the files being read.
void ReadPastTheEndOfAnotherMapping(const QString &Folder)
{
    // A GPX file is read first, so whatever the reader installs for its own reading is in place
    // before the other file is touched.
    MemorySink sink;
    const QString track = Folder + QStringLiteral("/track.gpx");
    QFile gpx(track);
    if (!gpx.open(QIODevice::WriteOnly) || gpx.write(Gpx(30)) <= 0)
        return;
    gpx.close();
    ReadVectorFile(track, sink);
    QFile other(Folder + QStringLiteral("/other.bin"));
    // The file is written and flushed so that 8192 bytes exist to map. Every early return leaves
    // the process alive, so a failed setup fails the death test instead of passing it.
    if (!other.open(QIODevice::ReadWrite) || other.write(QByteArray(8192, 'x')) != 8192 || !other.flush())
        return;
    // The pointer is volatile so that the read at offset 4096 is really performed. After resize(0)
    // that page lies past the end of the file, and touching it raises SIGBUS.
    const auto *bytes = static_cast<const volatile char *>(mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, other.handle(), 0));
    if (bytes == MAP_FAILED || !other.resize(0))
        return;
    std::printf("%d\n", bytes[4096]);
}

TEST(VectorFileReaderDeathTest, AnyOtherBusErrorStillEndsTheProgram)
{
    // Under the threadsafe style gtest re-runs the program for this test instead of forking a
    // process that has already run multi-threaded readers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    EXPECT_DEATH(ReadPastTheEndOfAnotherMapping(dir.path()), "");
}

} // namespace
