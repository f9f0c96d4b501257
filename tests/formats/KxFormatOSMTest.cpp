/*
 * Checks ParseOSM, which turns the ways of an OSM document into tracks whose points are the
 * coordinates of the referenced nodes. Osm, Node and Way build documents, and SixNodes holds nodes
 * 1 to 6 whose longitude equals their id. TrackLons turns the sink's points into one longitude
 * list per track, so order and track breaks compare at once. The tests cover references, ids,
 * attribute forms, encoding warnings, replacement of the layer's content, duplicate ids that stop
 * a load, real and damaged files, and chunked reading that must match one pass.
 */
#include "KxFormatOSM.h"

#include "ChunkedScan.h"
#include "KxError.h"
#include "MemorySink.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <QFile>

#include <iterator>
#include <random>
#include <string>

namespace {

// A layer whose elevation grid gives 100 m everywhere.
class GridSink : public MemorySink {
public:
    // Every new point is set to 100 before the parser sees it, so a test can show that the parser
    // leaves elevation alone.
    TMapVectorRecord &NewVector(float Lon, float Lat, bool EndPoint) override
    {
        auto &v = MemorySink::NewVector(Lon, Lat, EndPoint);
        v.Ele = 100;
        return v;
    }
};

QByteArray Osm(const QByteArray &body)
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"test\">\n" + body
        + "\n</osm>\n";
}

QByteArray Node(const QByteArray &id, const QByteArray &lat, const QByteArray &lon)
{
    return "<node id=\"" + id + "\" lat=\"" + lat + "\" lon=\"" + lon + "\" version=\"1\"/>\n";
}

QByteArray Way(std::initializer_list<const char *> refs)
{
    // Every way gets id 900 and a highway tag, so only the order of its nd refs matters to the
    // tests.
    QByteArray way = "<way id=\"900\">\n";
    for (const char *ref : refs)
        way += QByteArray("  <nd ref=\"") + ref + "\"/>\n";
    return way + "  <tag k=\"highway\" v=\"residential\"/>\n</way>\n";
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    return f.readAll();
}

// Each track as its list of longitudes, so one comparison shows order and breaks.
std::vector<std::vector<float>> TrackLons(const MemorySink &sink)
{
    // Starts with one open track, and each EndOfTrack closes it and opens the next. The data's
    // last point carries no EndOfTrack, so the final track stays in the list. A trailing empty
    // list, including the only list when there are no points, is dropped.
    std::vector<std::vector<float>> tracks(1);
    for (const auto &v : sink.vectors) {
        tracks.back().push_back(v->LonLat.X);
        if (v->EndOfTrack)
            tracks.emplace_back();
    }
    if (tracks.back().empty())
        tracks.pop_back();
    return tracks;
}

const QByteArray SixNodes = Node("1", "50.1", "1") + Node("2", "50.2", "2") + Node("3", "50.3", "3")
    + Node("4", "50.4", "4") + Node("5", "50.5", "5") + Node("6", "50.6", "6");

} // namespace

TEST(KxFormatOSM, WaysBecomeTracksThroughTheirNodes)
{
    GridSink sink;
    ParseOSM(Osm(SixNodes + Way({"1", "2", "3"}) + Way({"4", "5", "6"})), sink);

    using Tracks = std::vector<std::vector<float>>;
    // Two ways of three nodes each: vectors[2] closes the first track, while vectors[5], the last
    // point, carries no EndOfTrack.
    EXPECT_EQ(TrackLons(sink), (Tracks{{1, 2, 3}, {4, 5, 6}}));
    ASSERT_EQ(sink.vectors.size(), 6u);
    EXPECT_TRUE(sink.vectors[2]->EndOfTrack);
    EXPECT_FALSE(sink.vectors[5]->EndOfTrack);
    EXPECT_EQ(sink.vectors[0]->LonLat, (TPointF{1.0f, 50.1f}));
    // No elevation in OSM data: the grid's value stays.
    EXPECT_EQ(sink.vectors[4]->Ele, 100.0f);
    EXPECT_TRUE(sink.markers.empty());
}

TEST(KxFormatOSM, ReadsTheDocumentsItCanAndSkipsWhatItCannot)
{
    using Tracks = std::vector<std::vector<float>>;
    // Rules shown by the cases: a missing node is skipped within its way, and a way listed before
    // its nodes gives nothing. A way with no known node adds no empty track. Ids keep their full
    // 64 bits and their sign. A node without lat and an nd without ref are ignored, and relation
    // members add no points. Unreadable or overflowing coordinates such as north or 1e999 read as
    // 0.
    const struct {
        const char *name;
        QByteArray body;
        Tracks expected;
    } cases[] = {
        {"reference to a node not in the file", SixNodes + Way({"1", "77", "2"}), {{1, 2}}},
        {"nodes only", SixNodes, {}},
        {"way before its nodes", Way({"1", "2"}) + SixNodes + Way({"3"}), {{3}}},
        {"way whose nodes are all missing", SixNodes + Way({"1"}) + Way({"8", "9"}) + Way({"2"}),
         {{1}, {2}}},
        {"ids above 2^32 differ from their low 32 bits",
         Node("4294967297", "1", "10") + Node("1", "1", "20") + Way({"4294967297", "1"}),
         {{10, 20}}},
        {"negative ids of unsaved editor data",
         Node("-104038", "1", "7") + Node("-5", "1", "8") + Way({"-5", "-104038"}), {{8, 7}}},
        {"single-quoted attributes and CRLF",
         "<node id='1' lat='2' lon='3' />\r\n<way id='5'>\r\n<nd ref='1' />\r\n</way>\r\n", {{3}}},
        {"open node elements with tags",
         "<node id=\"1\" lat=\"2\" lon=\"3\">\n<tag k=\"a\" v=\"&lt;b&gt;\"/>\n</node>\n" + Way({"1"}),
         {{3}}},
        {"node without lat, nd without ref",
         "<node id=\"1\" lon=\"3\"/>" + Node("2", "1", "4") + "<way><nd/><nd ref=\"1\"/><nd ref=\"2\"/></way>",
         {{4}}},
        {"relation members are not way points",
         SixNodes + "<relation id=\"1\"><member type=\"node\" ref=\"1\" role=\"\"/></relation>", {}},
        {"coordinates that are not numbers read as 0",
         Node("1", "north", "1e999") + Way({"1"}), {{0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemorySink sink;
        ParseOSM(Osm(c.body), sink);
        EXPECT_EQ(TrackLons(sink), c.expected);
    }
}

// Nothing of an OSM file's text is kept, but an encoding that cannot be decoded is told
// once, as for every XML file; the ways still read.
TEST(KxFormatOSM, UnknownEncodingIsToldOnce)
{
    // The body carries its own osm element, so it is not wrapped by Osm.
    const QByteArray body = "<osm>" + Node("1", "48", "17") + Node("2", "48.1", "17.1") + Way({"1", "2"}) + "</osm>";
    MemorySink sink;
    ParseOSM("<?xml version='1.0' encoding='x-no-such-encoding'?>" + body, sink);
    EXPECT_EQ(sink.vectors.size(), 2u);
    // There is one warning, naming the unknown encoding in quotes. The later parses, one with a
    // known encoding and one with none declared, add no warning, as the second TakeNotes shows.
    const QStringList warnings = sink.TakeNotes().Warnings;
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("\"x-no-such-encoding\"")) << warnings[0].toStdString();
    ParseOSM("<?xml version='1.0' encoding='windows-1250'?>" + body, sink);
    ParseOSM(body, sink);
    EXPECT_TRUE(sink.TakeNotes().Warnings.isEmpty());
}

TEST(KxFormatOSM, ReplacesTheLayerContentAndSetsTheOsmStyle)
{
    MemorySink sink;
    // A marker, a point and a 12 km distance are set before the load. Markers and points are
    // replaced, the distance stays, the OSM style is set and the elevation profile is off.
    sink.NewMarker(5, 5);
    sink.NewVector(5, 5, true);
    sink.distanceKm = 12;
    ParseOSM(Osm(SixNodes + Way({"6"})), sink);

    EXPECT_TRUE(sink.markers.empty());
    ASSERT_EQ(sink.vectors.size(), 1u);
    EXPECT_EQ(sink.vectors[0]->LonLat.X, 6.0f);
    EXPECT_TRUE(sink.osmStyle);
    EXPECT_FALSE(sink.elevationProfile);
    EXPECT_EQ(sink.distanceKm, 12.0f);
}

TEST(KxFormatOSM, NodeIdMetTwiceStopsTheLoadAndKeepsTracksReadSoFar)
{
    MemorySink sink;
    // Node 9 is new, but node 2 repeats. The first way, read before the repeat, stays as {1, 2},
    // and the way after it is never read.
    const QByteArray doc = Osm(SixNodes + Way({"1", "2"}) + Node("9", "1", "1") + Node("2", "0", "0")
                               + Way({"3", "4"}));
    try {
        ParseOSM(doc, sink);
        FAIL() << "no error for a duplicate node id";
    } catch (const EKxError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Duplicates not allowed"));
    }
    using Tracks = std::vector<std::vector<float>>;
    EXPECT_EQ(TrackLons(sink), (Tracks{{1, 2}}));
}

TEST(KxFormatOSM, ReadsRealFiles)
{
    const struct {
        const char *file;
        int tracks;
        std::size_t points;
        TPointF first;
    } cases[] = {
        {"osm/graphhopper_Laufamholzstrasse.osm", 192, 1684, {11.15375f, 49.4665888f}},
        {"osm/graphhopper_krautsand.osm", 33, 1291, {9.4095901f, 53.7648571f}},
        {"osm/graphhopper_bautzen.osm", 97, 904, {14.4107243f, 51.1885872f}},
        // Ids above 2^32 whose low 32 bits collide: a narrowed key would report duplicates.
        {"osm/osmtestdata_64bit_ids.osm", 227, 2100, {-61.7940443f, 17.1401313f}},
        {"osm/josm_user-sample.osm", 3, 62, {6.20573600175f, 49.85445425656f}},
        {"osm/osmtestdata_140-unicode.osm", 0, 0, {}},
        {"osm/osmtestdata_141-entities.osm", 0, 0, {}},
        {"osm/osmtestdata_142-whitespace.osm", 0, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        REQUIRE_TESTDATA(path, c.file);
        MemorySink sink;
        ParseOSM(ReadFile(path), sink);
        EXPECT_EQ(sink.TrackCount(), c.tracks);
        ASSERT_EQ(sink.vectors.size(), c.points);
        EXPECT_TRUE(sink.markers.empty());
        // The three osmtestdata files with 0 tracks give no points, so the first position is
        // checked only when one exists.
        if (c.points > 0) {
            EXPECT_EQ(sink.vectors[0]->LonLat, c.first);
        }
    }
}

TEST(KxFormatOSM, BrokenInputFailsCleanlyOrLoadsPartly)
{
    REQUIRE_TESTDATA(path, "osm/graphhopper_bautzen.osm");
    const QByteArray real = ReadFile(path);
    constexpr std::size_t realPoints = 904;

    // The inputs are empty data, cut elements, stray brackets, a duplicated attribute, an unclosed
    // comment, a 70000-byte attribute value and embedded NUL bytes. The explicit length keeps the
    // NULs, which a plain C string would stop at.
    std::vector<QByteArray> inputs = {
        QByteArray(),
        "<",
        "<node",
        "<node id=\"1\" lat=\"1",
        "<node id='1' lat='1' lon='1'><way><nd ref='1'",
        "<<<>>>/<nd ref=>",
        "<node id=\"1\" lat=\"1\" lon=\"1\"/><nd ref=\"1\" ref=\"1\"/><!-- <way",
        QByteArray(70000, 'x').prepend("<node id=\"1\" lat=\"").append("\"/>"),
        QByteArray("\0<nd\0ref='1'>", 12),
    };
    // These add prefixes of the real file, which give the whole file when the cut passes its end.
    // They also add, with seed 42, five copies of its first 20000 bytes with 200 random bytes
    // overwritten.
    for (const qsizetype cut : {1, 500, 9999, 50000, 80000, 99000})
        inputs.push_back(real.left(cut));
    std::mt19937 random(42);
    for (int i = 0; i < 5; ++i) {
        QByteArray damaged = real.left(20000);
        for (int j = 0; j < 200; ++j)
            damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
        inputs.push_back(damaged);
    }

    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        MemorySink sink;
        try {
            ParseOSM(inputs[i], sink);
        } catch (const EKxError &) {
            // A damaged id may repeat another: a clean failure.
        }
        // No input may give more points than the whole file's 904, and none may give a marker.
        EXPECT_LE(sink.vectors.size(), realPoints);
        EXPECT_TRUE(sink.markers.empty());
    }
}

// Documents of several megabytes are scanned on a second thread and applied in batches;
// the result, and where a duplicate stops the load, must be those of one pass.
TEST(KxFormatOSM, LargeDocumentsGiveWhatEachOfTheirPartsGives)
{
    QByteArray body;
    constexpr int Parts = 40000;
    // Part p adds node 2p+1 at longitude p and node 2p+2 at longitude -p, plus a way through them
    // with a missing node between. Each part is therefore one track of two points; for p = 3 these
    // are nodes 7 and 8 at 3 and -3.
    for (int part = 0; part < Parts; ++part) {
        const QByteArray a = QByteArray::number(part * 2 + 1);
        const QByteArray b = QByteArray::number(part * 2 + 2);
        body += Node(a, "50.5", QByteArray::number(part)) + Node(b, "50.5", QByteArray::number(-part));
        body += "<way id=\"" + a + "\">\n  <nd ref=\"" + a + "\"/>\n  <nd ref=\"999999999\"/>\n  <nd ref=\"" + b
            + "\"/>\n</way>\n";
    }
    ASSERT_GT(body.size(), 4 << 20) << "the document must be large enough for two threads";
    MemorySink sink;
    ParseOSM(Osm(body), sink);
    ASSERT_EQ(sink.vectors.size(), 2u * Parts);
    for (int part = 0; part < Parts; part += 997) {
        EXPECT_EQ(sink.vectors[2 * part]->LonLat.X, float(part));
        EXPECT_EQ(sink.vectors[2 * part + 1]->LonLat.X, float(-part));
        EXPECT_TRUE(sink.vectors[2 * part + 1]->EndOfTrack);
    }

    // A node met again near the end: everything before it stays, nothing after it comes.
    MemorySink stopped;
    // Node 7 was defined by part 3, so the appended node is a duplicate. All 2 * 40000 points read
    // before it stay, and the way after it adds none.
    EXPECT_THROW(ParseOSM(Osm(body + Node("7", "0", "0") + Way({"1", "2"})), stopped), EKxError);
    EXPECT_EQ(stopped.vectors.size(), 2u * Parts);
}

// Cut anywhere, on one thread or two, a document reads as one pass reads it, and a
// duplicate node stops the load at the same record.
TEST(KxFormatOSM, ChunkedReadingGivesWhatOnePassGives)
{
    // The fragments mix valid nodes and ways with a non-numeric node id, a way to a missing node,
    // an empty way, a stray nd, a commented node, an open node without lon, a quoted '>', bare
    // text and a lone '<'. Nodes 1 and 2 recur, so many documents end in a duplicate.
    const QByteArray fragments[] = {
        Node("1", "50.1", "14.1"), Node("2", "50.2", "14.2"), Node("3", "-1", "1e2"), Node("x", "1", "1"),
        Way({"1", "2", "3"}), Way({"2", "99"}), "<way id='5'/>", "<nd ref='1'/>", "<!-- <node id='8' lat='1' lon='1'/> -->",
        "<node id='9' lat='1'>", "<a b='>'>", "text > text", "<", "\n",
    };
    std::mt19937 random(11);
    for (int doc = 0; doc < 60; ++doc) {
        QByteArray data = Osm("");
        const int count = 5 + static_cast<int>(random() % 80);
        for (int i = 0; i < count; ++i)
            data += fragments[random() % std::size(fragments)];
        MemorySink expected;
        bool expectedFails = false;
        try {
            // The reference parse reads 1 MiB chunks on one thread, which is a single chunk for
            // these small documents. Every other reading must fail exactly when it fails and must
            // give the same tracks.
            ParseOSM(data, expected, TChunking{std::size_t{1} << 20, false});
        } catch (const EKxError &) {
            expectedFails = true;
        }
        for (const std::size_t chunkSize : {std::size_t{1}, std::size_t{5}, std::size_t{64}})
            for (const bool twoThreads : {false, true}) {
                MemorySink got;
                bool fails = false;
                try {
                    ParseOSM(data, got, TChunking{chunkSize, twoThreads});
                } catch (const EKxError &) {
                    fails = true;
                }
                const std::string what = "document " + std::to_string(doc) + ", chunks of " + std::to_string(chunkSize);
                EXPECT_EQ(fails, expectedFails) << what;
                EXPECT_EQ(TrackLons(got), TrackLons(expected)) << what;
            }
    }
}
