/*
 * Tests ParsePBF, which reads OSM PBF bytes into a MemorySink. Ways become tracks of vector points
 * through their nodes, existing content is cleared, and damaged input ends in an EKxError. Real
 * files from test data are checked against counted totals. Crafted files, built with the
 * PbfTestFile helpers and the local protozero writers, vary compression, node encoding, coordinate
 * scaling, block order and damage. ErrorOf returns the failure message while the sink keeps
 * whatever loaded before the fault, so tests can check both. Files meant to load start with
 * HeaderFrame, since a data block ahead of it is rejected.
 */
#include "KxFormatPBF.h"

#include "KxError.h"
#include "MemorySink.h"
#include "PbfTestFile.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>
#include <string>
#include <vector>

using namespace PbfTestFile;

namespace {

// Nodes given as id, longitude, latitude. The last id is above 2^32 (4294967296), so it only
// resolves if ids keep their full 64 bits. Its coordinates are both negative.
const std::vector<Node> Square = {
    {1, 9.5, 47.1}, {2, 9.6, 47.1}, {3, 9.6, 47.2}, {5000000000LL, -81.625, -28.75}};

// Checks one loaded point. Coordinates are compared as floats because the record holds them so,
// and each failure names the point index. The ASSERT only leaves this helper, so the calling test
// carries on after an out-of-range index.
void ExpectPoint(const MemorySink &Sink, std::size_t Index, double Lon, double Lat, bool End)
{
    ASSERT_LT(Index, Sink.vectors.size());
    const TMapVectorRecord &v = *Sink.vectors[Index];
    EXPECT_FLOAT_EQ(v.LonLat.X, float(Lon)) << "point " << Index;
    EXPECT_FLOAT_EQ(v.LonLat.Y, float(Lat)) << "point " << Index;
    EXPECT_EQ(v.EndOfTrack, End) << "point " << Index;
}

// Parses File into Sink and returns the EKxError message, or an empty string when the load
// succeeds. Other exception types pass through. Sink keeps what was delivered before the failure.
QString ErrorOf(const std::string &File, MemorySink &Sink)
{
    try {
        ParsePBF(Bytes(File), Sink);
    } catch (const EKxError &e) {
        return e.Message();
    }
    return {};
}

} // namespace

// --- Real files ---

struct RealFile {
    const char *Name;
    // Expected number of ways. It is zero for the two densenodes/version files, which also skips
    // the first and last point checks.
    int Tracks;
    // Total way node references, one sink vector each.
    std::size_t Points;
    // Position of the first reference of the first way and of the last reference of the last way.
    double FirstLon, FirstLat, LastLon, LastLat;
};

// Tracks = ways, points = way node references; counted with osmium-tool from the same files.
const RealFile RealFiles[] = {
    {"pbf/libosmium_data_pbf_version-1.osm.pbf", 0, 0, 0, 0, 0, 0},
    {"pbf/libosmium_data_pbf_version-1-densenodes.osm.pbf", 0, 0, 0, 0, 0, 0},
    {"pbf/graphhopper_one_way_dead_end.osm.pbf", 89, 1274, -81.615365, 28.7773, -81.6230059, 28.7820625},
    {"pbf/mama_monaco-latest.osm.pbf", 4538, 34415, 7.4259531, 43.7389436, 7.4262099, 43.7421277},
    {"pbf/planetiler-fork_liechtenstein-latest.osm.pbf", 41779, 454974, 9.5496264, 47.1878784, 9.5470881,
     47.1308654},
};

TEST(KxFormatPBF, RealFilesGiveOneTrackPerWayThroughItsNodes)
{
    for (const RealFile &f : RealFiles) {
        SCOPED_TRACE(f.Name);
        REQUIRE_TESTDATA(path, f.Name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        MemorySink sink;
        // A marker put in before the load must be gone afterwards, showing that a load replaces
        // the sink's content.
        sink.NewMarker(1, 2);
        ParsePBF(file.readAll(), sink);
        EXPECT_TRUE(sink.markers.empty());
        EXPECT_TRUE(sink.osmStyle);
        EXPECT_FALSE(sink.elevationProfile);
        EXPECT_EQ(sink.TrackCount(), f.Tracks);
        ASSERT_EQ(sink.vectors.size(), f.Points);
        if (f.Points == 0)
            continue;
        ExpectPoint(sink, 0, f.FirstLon, f.FirstLat, false);
        // The final point must close the last way's track.
        ExpectPoint(sink, f.Points - 1, f.LastLon, f.LastLat, true);
    }
}

// --- Crafted files ---

TEST(KxFormatPBF, EveryCompressionAndNodeEncodingGivesTheSameTracks)
{
    // The closed way 1-2-3-1 gives four points and the way from node 3 to the large id gives two:
    // six points on two tracks.
    const std::vector<std::vector<std::int64_t>> ways = {{1, 2, 3, 1}, {3, 5000000000LL}};
    const Packing packings[] = {Packing::Raw, Packing::Zlib, Packing::Lz4, Packing::Zstd};
    // Two node encodings times four packings give eight runs that must all produce identical
    // output.
    for (const bool dense : {true, false})
        for (const Packing how : packings) {
            SCOPED_TRACE(testing::Message() << "dense " << dense << " packing " << int(how));
            BlockLayout layout;
            layout.Dense = dense;
            MemorySink sink;
            ParsePBF(Bytes(HeaderFrame() + DataFrame(Square, ways, layout, how)), sink);
            ASSERT_EQ(sink.vectors.size(), 6u);
            EXPECT_EQ(sink.TrackCount(), 2);
            ExpectPoint(sink, 0, 9.5, 47.1, false);
            ExpectPoint(sink, 3, 9.5, 47.1, true); // a closed way repeats its first node
            ExpectPoint(sink, 4, 9.6, 47.2, false);
            ExpectPoint(sink, 5, -81.625, -28.75, true); // id above 2^32 found exactly
        }
}

TEST(KxFormatPBF, GranularityAndOffsetsPlaceTheNodes)
{
    BlockLayout layout;
    // In the OSM PBF format a position is offset plus granularity times the stored value, in
    // nanodegrees, so these offsets are 47 and -81 degrees. The points must come back at their
    // original places, which shows both settings are applied.
    layout.Granularity = 1000;
    layout.LatOffset = 47'000'000'000LL;
    layout.LonOffset = -81'000'000'000LL;
    MemorySink sink;
    ParsePBF(Bytes(HeaderFrame() + DataFrame({{7, -81.5, 47.25}, {8, 9.5, 46.5}}, {{7, 8}}, layout)), sink);
    ASSERT_EQ(sink.vectors.size(), 2u);
    ExpectPoint(sink, 0, -81.5, 47.25, false);
    ExpectPoint(sink, 1, 9.5, 46.5, true);
}

TEST(KxFormatPBF, WaysAcrossBlocksFindEarlierNodesAndSkipMissingOnes)
{
    // Many blocks, so that decoding on several threads must still merge in file order.
    std::string file = HeaderFrame();
    // Forty node-only blocks. Block i holds ids 2i+1 and 2i+2 at longitude i, latitudes 1 and 2.
    for (std::int64_t i = 0; i < 40; ++i)
        file += DataFrame({{2 * i + 1, double(i), 1.0}, {2 * i + 2, double(i), 2.0}}, {});
    // Forty way-only blocks follow all the nodes, so every lookup reaches back into earlier
    // blocks. Node 999999 is never defined and is skipped, leaving two points per way, 80 in all.
    // Zlib and Zstd alternate so neighbouring blocks take different decode paths.
    for (std::int64_t i = 0; i < 40; ++i)
        file += DataFrame({}, {{2 * i + 1, 999999, 2 * i + 2}}, {}, i % 2 ? Packing::Zlib : Packing::Zstd);
    MemorySink sink;
    ParsePBF(Bytes(file), sink);
    ASSERT_EQ(sink.vectors.size(), 80u);
    EXPECT_EQ(sink.TrackCount(), 40);
    for (std::size_t i = 0; i < 40; ++i) {
        ExpectPoint(sink, 2 * i, double(i), 1.0, false);
        ExpectPoint(sink, 2 * i + 1, double(i), 2.0, true);
    }
}

TEST(KxFormatPBF, HeaderOnlyOrEmptyFileClearsTheLayer)
{
    // Both an empty string and a header without data load without error, and must still remove the
    // vector and marker put in beforehand.
    for (const std::string &file : {std::string(), HeaderFrame()}) {
        MemorySink sink;
        sink.NewVector(1, 1, true);
        sink.NewMarker(1, 1);
        ParsePBF(Bytes(file), sink);
        EXPECT_TRUE(sink.vectors.empty());
        EXPECT_TRUE(sink.markers.empty());
    }
}

TEST(KxFormatPBF, DuplicateNodeIdStopsTheLoadKeepingEarlierTracks)
{
    // The second block repeats node 2, so the load stops there and the third block's way is never
    // read. The first block's way 1-2 stays with its two points.
    const std::string file = HeaderFrame() + DataFrame({{1, 1, 1}, {2, 2, 2}}, {{1, 2}})
                             + DataFrame({{2, 3, 3}}, {}) + DataFrame({{3, 4, 4}}, {{2, 3}});
    MemorySink sink;
    EXPECT_EQ(ErrorOf(file, sink), "Duplicates not allowed");
    ASSERT_EQ(sink.vectors.size(), 2u);
    ExpectPoint(sink, 1, 2, 2, true);
}

namespace {

std::string WithHeaderLength(std::uint32_t N, const std::string &Rest)
{
    // Big-endian four-byte length put before a BlobHeader. For example, N = 70000 (0x11170) gives
    // the bytes 00 01 11 70.
    const char length[4] = {char(N >> 24), char(N >> 16), char(N >> 8), char(N)};
    return std::string(length, 4) + Rest;
}

// A framed BlobHeader with a type (field 1) and datasize (field 3) but no blob bytes after it, so
// any positive size points past the end of the input.
std::string BlobHeaderOnly(const std::string &Type, std::int32_t DataSize)
{
    std::string header;
    protozero::pbf_writer writer(header);
    writer.add_string(1, Type);
    writer.add_int32(3, DataSize);
    return WithHeaderLength(std::uint32_t(header.size()), header);
}

// Blob with raw_size in field 2 and Data under Field. The cases use 3 for zlib, 6 for lz4, 7 for
// zstd and 4 for lzma. A RawSize of 0 is what the raw-size-missing case relies on.
std::string CompressedBlob(int Field, std::int32_t RawSize, const std::string &Data)
{
    std::string blob;
    protozero::pbf_writer writer(blob);
    writer.add_int32(2, RawSize);
    writer.add_bytes(protozero::pbf_tag_type(Field), Data);
    return blob;
}

// One PrimitiveGroup holding DenseNodes: ids in field 1, and the same Coords as both latitudes (8)
// and longitudes (9). Only the id count and the coordinate count can then disagree, e.g. ids {1,
// 1} with one coordinate gives "fewer".
std::string DenseGroup(const std::vector<std::int64_t> &Ids, const std::vector<std::int64_t> &Coords)
{
    std::string group;
    protozero::pbf_writer writer(group);
    protozero::pbf_writer dense(writer, 2);
    dense.add_packed_sint64(1, Ids.begin(), Ids.end());
    dense.add_packed_sint64(8, Coords.begin(), Coords.end());
    dense.add_packed_sint64(9, Coords.begin(), Coords.end());
    return group;
}

} // namespace

TEST(KxFormatPBF, DamagedFilesFailCleanly)
{
    const std::string head = HeaderFrame();
    const std::string block = DataBlock({NodesGroup(Square, {})});
    // The raw-size cases below claim one byte fewer or more than this block really has, so the
    // decompressed length cannot match the claim.
    const std::string zlib = Compress(Packing::Zlib, block);
    std::string wrongWireType;
    protozero::pbf_writer(wrongWireType).add_fixed32(1, 7); // BlobHeader type as fixed32
    std::string truncatedRefs = WaysGroup({{1, 2, 3}});
    truncatedRefs.back() = char(0x80); // last varint of the packed refs never ends

    // Each case pairs a file with a piece of the expected message. Only containment is checked,
    // and cases without a leading HeaderFrame fail before any data is read.
    const struct {
        const char *Case;
        std::string File;
        const char *Message; // a part of the message
    } cases[] = {
        {"truncated header length", std::string("\0\0", 2), "damaged"},
        {"huge header length", WithHeaderLength(0xFFFFFFFFu, "abc"), "past the end"},
        {"header length over 64 KiB", WithHeaderLength(70000, std::string(70000, '\0')), "too large"},
        {"header cut short", head.substr(0, 8), "past the end"},
        {"huge datasize", head + BlobHeaderOnly("OSMData", 0x7FFFFFFF), "past the end"},
        {"negative datasize", BlobHeaderOnly("OSMHeader", -5), "size"},
        {"empty block type", BlobHeaderOnly("", 0), "type"},
        {"wrong wire type", WithHeaderLength(std::uint32_t(wrongWireType.size()), wrongWireType), "wire type"},
        {"blob without data", head + Frame("OSMData", ""), "no data"},
        {"zlib garbage", head + Frame("OSMData", CompressedBlob(3, 100, "not zlib at all")), "decompressed"},
        {"lz4 garbage", head + Frame("OSMData", CompressedBlob(6, 100, "\xff\xff\xff\xff")), "decompressed"},
        {"zstd garbage", head + Frame("OSMData", CompressedBlob(7, 100, "not zstd")), "decompressed"},
        {"raw size too small", head + Frame("OSMData", CompressedBlob(3, int(block.size()) - 1, zlib)),
         "decompressed"},
        {"raw size too large", head + Frame("OSMData", CompressedBlob(3, int(block.size()) + 1, zlib)),
         "decompressed"},
        {"raw size over 64 MiB", head + Frame("OSMData", CompressedBlob(3, 65 * 1024 * 1024, zlib)),
         "uncompressed size"},
        {"raw size missing", head + Frame("OSMData", CompressedBlob(3, 0, zlib)), "uncompressed size"},
        {"lzma compression", head + Frame("OSMData", CompressedBlob(4, 10, "xz")), "compression"},
        {"unknown required feature", HeaderFrame({"OsmSchema-V0.6", "HistoricalInformation"}),
         "HistoricalInformation"},
        {"data before header", DataFrame(Square, {}), "OSM header"},
        {"dense nodes without positions",
         head + Frame("OSMData", Blob(DataBlock({DenseGroup({1, 1}, {5})}))), "fewer"},
        {"dense nodes with extra positions",
         head + Frame("OSMData", Blob(DataBlock({DenseGroup({1}, {5, 5})}))), "more"},
        {"way refs cut inside a varint", head + Frame("OSMData", Blob(DataBlock({truncatedRefs}))),
         "malformed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        // A fresh sink per case. Only the message is checked here, not what loaded before the
        // failure.
        MemorySink sink;
        const QString message = ErrorOf(c.File, sink);
        EXPECT_TRUE(message.contains(QLatin1String(c.Message))) << qPrintable(message);
    }
}

// A damaged block among many stops the load in its turn: the blocks before it are merged,
// those decoded ahead of it are dropped, and a block smaller than the one before it in the
// same worker's buffers brings none of that block's data along.
TEST(KxFormatPBF, DamagedBlockAmongManyKeepsTheTracksBeforeIt)
{
    std::string file = HeaderFrame();
    // Thirty good blocks, each with two nodes and two ways. One way repeats node id 200 times in
    // every third block and once otherwise; the other runs from id to id+1. A small block
    // therefore often follows a large one.
    for (std::int64_t i = 0; i < 30; ++i) {
        const std::int64_t id = 2 * i + 1;
        std::vector<std::int64_t> longWay(i % 3 == 0 ? 200 : 1, id);
        file += DataFrame({{id, double(i), 1.0}, {id + 1, double(i), 2.0}}, {longWay, {id, id + 1}}, {},
                          i % 2 ? Packing::Zlib : Packing::Lz4);
    }
    // The damaged block is a zlib blob whose bytes do not inflate. It is followed by thirty more
    // blocks that may already be decoded when it fails.
    file += Frame("OSMData", CompressedBlob(3, 100, "not zlib at all"));
    for (std::int64_t i = 30; i < 60; ++i)
        file += DataFrame({{2 * i + 1, double(i), 1.0}}, {{2 * i + 1}});
    MemorySink sink;
    EXPECT_TRUE(ErrorOf(file, sink).contains(QLatin1String("decompressed")));
    // Each good block yields its repeated way plus two points: ten blocks of 202 and twenty of 3,
    // 2080 vectors in all.
    std::size_t expected = 0;
    for (std::int64_t i = 0; i < 30; ++i)
        expected += (i % 3 == 0 ? 200 : 1) + 2;
    ASSERT_EQ(sink.vectors.size(), expected);
    // Sixty tracks, two per good block, and nothing from the blocks after the damaged one.
    EXPECT_EQ(sink.TrackCount(), 60);
    // The last kept point is node id+1 of block 29, at longitude 29 and latitude 2.
    ExpectPoint(sink, expected - 1, 29.0, 2.0, true);
}

TEST(KxFormatPBF, CutOrCorruptedRealFileNeverCrashes)
{
    REQUIRE_TESTDATA(path, "pbf/graphhopper_one_way_dead_end.osm.pbf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Every cut and every flipped byte must end in a result or an EKxError, never in a crash
    // or an out-of-bounds read (the sanitizer build watches for those).
    for (qsizetype i = 1; i < data.size(); i += 37) {
        MemorySink sink;
        try {
            ParsePBF(data.left(i), sink);
        } catch (const EKxError &) {
        }
        // XOR with 0x5A changes several bits of byte i. The result is parsed into the same sink
        // the cut load just used.
        QByteArray flipped = data;
        flipped[i] = char(flipped[i] ^ 0x5A);
        try {
            ParsePBF(flipped, sink);
        } catch (const EKxError &) {
        }
    }
}
