/*
 * Tests ParseSHP, which reads shapefile bytes into a MemorySink. Point and multipoint shapes
 * become markers, and each polyline or polygon part becomes one track. Points with zero,
 * non-finite or beyond-float coordinates are dropped. The local ShapeFile class builds files in
 * memory: its constructor writes the fixed header, Record appends numbered records, and the static
 * Point, Poly and MultiPoint builders make record content that tests may patch at known byte
 * offsets. Damaged inputs must throw EKxError while keeping the records read before the fault.
 */
#include "KxFormatSHP.h"

#include "KxError.h"
#include "MemorySink.h"
#include "TestData.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

// Builds shapefile bytes record by record.
class ShapeFile {
public:
    // Writes a 100-byte header: a big-endian code word, 20 zero bytes, a big-endian length, two
    // little-endian words ending with the shape type, and 64 zero bytes (4 + 20 + 4 + 4 + 4 + 64).
    // A header of all zeros is rejected as "Not SHP file".
    explicit ShapeFile(std::int32_t fileType = 1)
    {
        Big(FileBytes, 9994);
        FileBytes += QByteArray(20, '\0');
        Big(FileBytes, 0); // file length: not used by the reader
        Little(FileBytes, 1000);
        Little(FileBytes, fileType);
        FileBytes += QByteArray(64, '\0');
    }

    // A record with the given content, announcing its true length unless told otherwise.
    ShapeFile &Record(const QByteArray &content, std::optional<std::int32_t> words = std::nullopt)
    {
        // Record numbers count from 1, matching the "record 1" and "record 2" wording of the
        // errors checked below.
        Big(FileBytes, ++Count);
        // The length counts 16-bit words, so a 20-byte point announces 10. Passing words overrides
        // it to fake a mismatch or a negative length.
        Big(FileBytes, words.value_or(static_cast<std::int32_t>(content.size() / 2)));
        FileBytes += content;
        return *this;
    }

    // A type word plus x and y make 20 bytes. Z and M point types get their extra doubles appended
    // by the caller.
    static QByteArray Point(double x, double y, std::int32_t type = 1)
    {
        QByteArray c;
        Little(c, type);
        Xy(c, {{x, y}});
        return c;
    }

    // PolyLine or Polygon content, with Z and M arrays for the Z and M types.
    static QByteArray Poly(std::int32_t type, const std::vector<Points> &parts, bool withM = true)
    {
        QByteArray c;
        Little(c, type);
        c += QByteArray(32, '\0');
        Points all;
        Little(c, static_cast<std::int32_t>(parts.size()));
        for (const Points &part : parts)
            all.insert(all.end(), part.begin(), part.end());
        Little(c, static_cast<std::int32_t>(all.size()));
        // Each part starts at the running total of earlier points. For example, parts of 2 and 3
        // points get starts 0 and 2.
        std::int32_t start = 0;
        for (const Points &part : parts) {
            Little(c, start);
            start += static_cast<std::int32_t>(part.size());
        }
        Xy(c, all);
        Measures(c, type, all.size(), withM);
        return c;
    }

    // Like Poly without the part count and start table: the point count sits at offset 36 and the
    // points start at 40.
    static QByteArray MultiPoint(std::int32_t type, const Points &points)
    {
        QByteArray c;
        Little(c, type);
        c += QByteArray(32, '\0');
        Little(c, static_cast<std::int32_t>(points.size()));
        Xy(c, points);
        Measures(c, type, points.size(), true);
        return c;
    }

    const QByteArray &Bytes() const { return FileBytes; }

    // Byte writers shared by the header and record builders. Record headers here are big-endian
    // and record content little-endian.
    static void Little(QByteArray &b, std::int32_t v)
    {
        char raw[4];
        qToLittleEndian(v, raw);
        b.append(raw, 4);
    }
    static void Big(QByteArray &b, std::int32_t v)
    {
        char raw[4];
        qToBigEndian(v, raw);
        b.append(raw, 4);
    }
    static void Double(QByteArray &b, double v)
    {
        char raw[8];
        qToLittleEndian(v, raw);
        b.append(raw, 8);
    }

private:
    static void Xy(QByteArray &b, const Points &points)
    {
        for (const auto &[x, y] : points) {
            Double(b, x);
            Double(b, y);
        }
    }
    // Z types carry a Z range and array and optionally M; M types carry M.
    static void Measures(QByteArray &b, std::int32_t type, std::size_t count, bool withM)
    {
        // Each array is a 16-byte range plus 8 bytes per point, all zero. For example, type 13
        // with two points and M adds 2 × (16 + 16) = 64 bytes, while types up to 10 add nothing.
        const int arrays = type > 20 ? 1 : type > 10 ? (withM ? 2 : 1) : 0;
        b += QByteArray(arrays * static_cast<qsizetype>(16 + 8 * count), '\0');
    }

    QByteArray FileBytes;
    std::int32_t Count = 0;
};

// Loads into a fresh sink and returns it. Any EKxError reaches the caller.
MemorySink Parse(const QByteArray &bytes)
{
    MemorySink sink;
    ParseSHP(bytes, sink);
    return sink;
}

// Lists each vector's end-of-track flag in order, so a single comparison checks how points were
// split into tracks.
std::vector<bool> TrackEnds(const MemorySink &sink)
{
    std::vector<bool> ends;
    for (const auto &v : sink.vectors)
        ends.push_back(v->EndOfTrack);
    return ends;
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void.
QByteArray ReadSample(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

} // namespace

TEST(KxFormatSHP, PointsBecomeMarkersAndZeroCoordinatesAreDropped)
{
    // Three points: the one at x = 0 is dropped, leaving two markers.
    const ShapeFile file = std::move(
        ShapeFile().Record(ShapeFile::Point(-100.5, 25.25)).Record(ShapeFile::Point(0, 3)).Record(ShapeFile::Point(4, 5)));
    MemorySink sink;
    sink.vectors.push_back(std::make_unique<TMapVectorRecord>()); // replaced by the load
    ParseSHP(file.Bytes(), sink);
    ASSERT_EQ(sink.markers.size(), 2u);
    EXPECT_TRUE(sink.vectors.empty());
    // The first kept point comes back with x as longitude and y as latitude, in float.
    EXPECT_EQ(sink.markers[0]->LonLat, (TPointF{-100.5f, 25.25f}));
    EXPECT_TRUE(sink.markers[0]->Name.isEmpty());
    EXPECT_TRUE(sink.osmStyle);
    EXPECT_FALSE(sink.elevationProfile);
}

TEST(KxFormatSHP, EveryPolylinePartIsOneTrack)
{
    const ShapeFile file = std::move(ShapeFile(3)
                                         .Record(ShapeFile::Poly(3, {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}}))
                                         .Record(ShapeFile::Poly(3, {{{5, 5}, {6, 6}}, {{7, 7}, {8, 8}, {9, 9}}})));
    const MemorySink sink = Parse(file.Bytes());
    // The first record's single four-point part is one track. The second record's parts of two and
    // three points are two more. Ends therefore fall at indices 3, 5 and 8, and index 5 is (6, 6),
    // the end of the first part.
    EXPECT_EQ(TrackEnds(sink), (std::vector<bool>{false, false, false, true, false, true, false, false, true}));
    EXPECT_EQ(sink.vectors[5]->LonLat, (TPointF{6, 6}));
}

// The last point of a part may be dropped for its zero coordinate; the track must still
// end with the part instead of running on into the next one.
TEST(KxFormatSHP, PartEndsEvenWhenItsLastPointIsDropped)
{
    const ShapeFile file = std::move(ShapeFile(3)
                                         .Record(ShapeFile::Poly(3, {{{1, 1}, {2, 2}, {0, 3}}}))
                                         .Record(ShapeFile::Poly(3, {{{4, 4}, {5, 5}}})));
    const MemorySink sink = Parse(file.Bytes());
    // Because (0, 3) is dropped, (2, 2) must carry the end flag, giving one two-point track per
    // record.
    EXPECT_EQ(TrackEnds(sink), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(sink.TrackCount(), 2);
}

// Coordinates that are not finite, or beyond what the map's floats hold, are dropped like
// zero ones, from points and from tracks alike.
TEST(KxFormatSHP, NonFiniteCoordinatesAreDropped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ShapeFile points = std::move(ShapeFile()
                                           .Record(ShapeFile::Point(nan, 3))
                                           .Record(ShapeFile::Point(4, -inf))
                                           .Record(ShapeFile::Point(1e300, 5))
                                           .Record(ShapeFile::Point(4, 5)));
    const MemorySink markers = Parse(points.Bytes());
    ASSERT_EQ(markers.markers.size(), 1u);
    EXPECT_EQ(markers.markers[0]->LonLat, (TPointF{4, 5}));

    const ShapeFile lines = std::move(ShapeFile(3)
                                          .Record(ShapeFile::Poly(3, {{{1, 1}, {inf, 2}, {2, nan}, {3, -1e39}}}))
                                          .Record(ShapeFile::Poly(3, {{{4, 4}, {5, 5}}})));
    const MemorySink tracks = Parse(lines.Bytes());
    // Only (1, 1) survives the first record, so it forms a one-point track. -1e39 lies beyond
    // float's range of about 3.4e38.
    EXPECT_EQ(TrackEnds(tracks), (std::vector<bool>{true, false, true}));
    for (const auto &v : tracks.vectors)
        EXPECT_TRUE(std::isfinite(v->LonLat.X) && std::isfinite(v->LonLat.Y));
}

TEST(KxFormatSHP, ShapeKinds)
{
    struct Case {
        const char *name;
        QByteArray content;
        int markers;
        int vectors;
        int tracks;
    };
    // A closed five-point ring starting at (1, 1) and a four-point hole inside it. The hole case
    // gives 5 + 4 = 9 points on 2 tracks. The three-point open ring gets its first point repeated,
    // giving 4.
    const Points square{{1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}};
    const Points hole{{1.2, 1.2}, {1.4, 1.2}, {1.4, 1.4}, {1.2, 1.2}};
    // Each case is a single record in a file whose header type stays 1, so results follow each
    // record's own type. The "null shape" content is just a zero type word.
    const Case cases[] = {
        {"null shape is skipped", QByteArray::fromHex("00000000"), 0, 0, 0},
        {"PointZ with M", ShapeFile::Point(1, 2, 11) + QByteArray(16, '\0'), 1, 0, 0},
        {"PointZ without M", ShapeFile::Point(1, 2, 11) + QByteArray(8, '\0'), 1, 0, 0},
        {"PointM", ShapeFile::Point(1, 2, 21) + QByteArray(8, '\0'), 1, 0, 0},
        {"MultiPoint", ShapeFile::MultiPoint(8, {{1, 2}, {3, 4}, {5, 6}}), 3, 0, 0},
        {"MultiPointZ", ShapeFile::MultiPoint(18, {{1, 2}, {3, 4}}), 2, 0, 0},
        {"MultiPointM", ShapeFile::MultiPoint(28, {{1, 2}}), 1, 0, 0},
        {"PolyLineZ with M", ShapeFile::Poly(13, {{{1, 1}, {2, 2}}}), 0, 2, 1},
        {"PolyLineZ without M", ShapeFile::Poly(13, {{{1, 1}, {2, 2}}}, false), 0, 2, 1},
        {"PolyLineM", ShapeFile::Poly(23, {{{1, 1}, {2, 2}}}), 0, 2, 1},
        {"Polygon with a hole", ShapeFile::Poly(5, {square, hole}), 0, 9, 2},
        {"PolygonZ", ShapeFile::Poly(15, {square}), 0, 5, 1},
        {"PolygonM", ShapeFile::Poly(25, {square}), 0, 5, 1},
        {"open ring is closed", ShapeFile::Poly(5, {{{1, 1}, {1, 2}, {2, 2}}}), 0, 4, 1},
        {"polyline without parts or points", ShapeFile::Poly(3, {}), 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MemorySink sink = Parse(ShapeFile().Record(c.content).Bytes());
        EXPECT_EQ(static_cast<int>(sink.markers.size()), c.markers);
        EXPECT_EQ(static_cast<int>(sink.vectors.size()), c.vectors);
        // Every polyline and polygon case starts at (1, 1) and must end its last track.
        if (c.vectors > 0) {
            EXPECT_EQ(sink.TrackCount(), c.tracks);
            EXPECT_TRUE(sink.vectors.back()->EndOfTrack);
            EXPECT_EQ(sink.vectors.front()->LonLat, (TPointF{1, 1}));
        }
    }
}

TEST(KxFormatSHP, DamagedFilesStopWithAnErrorAndKeepEarlierRecords)
{
    // One header plus one point record: 100 + 8 + 20 = 128 bytes. mid(100, 5) appends part of a
    // record header, and mid(100, 20) appends a header announcing 10 words with only 12 bytes
    // behind it.
    const QByteArray good = ShapeFile().Record(ShapeFile::Point(1, 2)).Bytes();
    QByteArray hugeParts = ShapeFile::Poly(3, {{{1, 1}, {2, 2}}});
    // Offsets follow Poly's layout: 36 is the part count, 40 the point count, 44 the first part's
    // start and 48 the second's. Here the part count becomes 0x7fffffff.
    qToLittleEndian<std::int32_t>(0x7fffffff, hugeParts.data() + 36);
    QByteArray hugePoints = ShapeFile::MultiPoint(8, {{1, 1}});
    // MultiPoint keeps its point count at 36.
    qToLittleEndian<std::int32_t>(0x10000000, hugePoints.data() + 36);
    QByteArray negativePoints = ShapeFile::Poly(3, {{{1, 1}, {2, 2}}});
    qToLittleEndian<std::int32_t>(-1, negativePoints.data() + 40);
    QByteArray partPastPoints = ShapeFile::Poly(3, {{{1, 1}}, {{2, 2}}});
    // With two one-point parts, a second start of 5 lies past the 2 points.
    qToLittleEndian<std::int32_t>(5, partPastPoints.data() + 48);
    QByteArray partsBackwards = ShapeFile::Poly(3, {{{1, 1}, {2, 2}}, {{3, 3}}});
    // The first part now starts at 1 instead of 0.
    qToLittleEndian<std::int32_t>(1, partsBackwards.data() + 44);

    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message;
        int markersKept;
    };
    // markersKept counts the points loaded before the failing record. Every case must throw, and
    // the zero-length record fails as too short before any type is read.
    const Case cases[] = {
        {"empty file", QByteArray(), "Not SHP file", 0},
        {"wrong file code", QByteArray(100, '\0'), "Not SHP file", 0},
        {"truncated header", good.left(60), "The shapefile is damaged: its header is incomplete.", 0},
        {"record header cut", good + good.mid(100, 5), "record 2 runs past the end of the file", 1},
        {"record past the end", good + good.mid(100, 20), "record 2 runs past the end of the file", 1},
        {"length too short for a point", ShapeFile().Record(ShapeFile::Point(1, 2)).Record(ShapeFile::Point(3, 4), 8).Bytes(),
         "record 2 does not match its content length", 1},
        {"length longer than a point", ShapeFile().Record(ShapeFile::Point(1, 2)).Record(ShapeFile::Point(3, 4) + "abcd").Bytes(),
         "record 2 does not match its content length", 1},
        {"length of zero words", ShapeFile().Record(QByteArray()).Bytes(), "record 1 is too short to hold a shape", 0},
        {"negative length", ShapeFile().Record(ShapeFile::Point(1, 2), -4).Bytes(), "record 1 is too short", 0},
        {"huge part count", ShapeFile().Record(ShapeFile::Point(1, 2)).Record(hugeParts).Bytes(),
         "record 2 does not match its content length", 1},
        {"huge point count", ShapeFile().Record(hugePoints).Bytes(), "record 1 does not match its content length", 0},
        {"negative point count", ShapeFile().Record(negativePoints).Bytes(), "record 1 does not match", 0},
        {"polyline header cut short", ShapeFile().Record(ShapeFile::Poly(3, {}).left(40)).Bytes(), "record 1 does not match", 0},
        {"part start past the points", ShapeFile().Record(partPastPoints).Bytes(), "record 1 has a part outside its points", 0},
        {"first part not at point 0", ShapeFile().Record(partsBackwards).Bytes(), "record 1 has a part outside its points", 0},
        {"null shape with extra bytes", ShapeFile().Record(QByteArray::fromHex("0000000000000000")).Bytes(),
         "record 1 does not match its content length", 0},
        {"MultiPatch", ShapeFile().Record(ShapeFile::Point(1, 2)).Record(ShapeFile::Poly(31, {{{1, 1}}})).Bytes(),
         "Unimplemented type. Please contact us.", 1},
        {"unknown type", ShapeFile().Record(ShapeFile::Point(1, 2, 99)).Bytes(), "Unimplemented type. Please contact us.", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemorySink sink;
        try {
            ParseSHP(c.bytes, sink);
            // Reached only when the load returned without throwing. The marker count below is
            // checked in either outcome.
            ADD_FAILURE() << "no error";
        } catch (const EKxError &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.message))) << qPrintable(e.Message());
        }
        EXPECT_EQ(static_cast<int>(sink.markers.size()), c.markersKept);
    }
}

TEST(KxFormatSHP, HeaderOnlyIsAnEmptyLayer)
{
    // A header with no records loads without error into an empty layer.
    const MemorySink sink = Parse(ShapeFile().Bytes());
    EXPECT_TRUE(sink.markers.empty());
    EXPECT_TRUE(sink.vectors.empty());
}

TEST(KxFormatSHP, SampleFiles)
{
    struct Case {
        const char *file;
        int markers;
        int vectors;
        int tracks;
        TPointF first;
    };
    // Parts and rings are counted from the files' own record headers.
    const Case cases[] = {
        {"shp/shapelib_mexico_cities.shp", 36, 0, 0, {-100.317085f, 25.677353f}},
        {"shp/shapelib_mexico_rivers.shp", 0, 1146, 53, {-98.745834f, 21.275204f}},
        {"shp/shapelib_mexico_states.shp", 0, 3124, 44, {-113.139717f, 29.017776f}},
        {"shp/gpsbabel_gis.osm_railways_free_1.shp", 0, 475, 21, {-155.886792f, 19.927799f}},
        {"shp/mbostock_points.shp", 9, 0, 0, {1, 2}},
        {"shp/mbostock_polylines.shp", 0, 10, 3, {1, 2}},
        {"shp/mbostock_null.shp", 5, 0, 0, {1, 2}},
        {"shp/mbostock_empty.shp", 0, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        REQUIRE_TESTDATA(path, c.file);
        const MemorySink sink = Parse(ReadSample(path));
        EXPECT_EQ(static_cast<int>(sink.markers.size()), c.markers);
        EXPECT_EQ(static_cast<int>(sink.vectors.size()), c.vectors);
        if (!sink.vectors.empty()) {
            EXPECT_EQ(sink.TrackCount(), c.tracks);
        }
        // The first marker, or else the first vector, is compared. The cast gives both branches of
        // the conditional the same TMapPointRecord pointer type. The empty sample has neither and
        // is skipped.
        const TMapPointRecord *first = !sink.markers.empty()   ? static_cast<const TMapPointRecord *>(sink.markers[0].get())
                                       : !sink.vectors.empty() ? sink.vectors[0].get()
                                                               : nullptr;
        if (first) {
            // A tolerance of 1e-5 degrees absorbs float storage of the file's doubles.
            EXPECT_NEAR(first->LonLat.X, c.first.X, 1e-5);
            EXPECT_NEAR(first->LonLat.Y, c.first.Y, 1e-5);
        }
    }
}

// Cut or scrambled files load or fail with an error; nothing is read outside the bytes.
TEST(KxFormatSHP, CutAndScrambledFilesEndCleanly)
{
    REQUIRE_TESTDATA(path, "shp/mbostock_polylines.shp");
    const QByteArray original = ReadSample(path);
    // Either outcome passes. Only a crash, or an exception other than EKxError, fails the test.
    const auto parse = [](const QByteArray &bytes) {
        try {
            Parse(bytes);
        } catch (const EKxError &) {
        }
    };
    // Every prefix length from 0 to the whole file, header cuts included.
    for (qsizetype cut = 0; cut <= original.size(); ++cut)
        parse(original.left(cut));

    // The fixed seed 11 makes the scrambles repeatable. Positions start at 100, so the header
    // stays intact and the damage lands in records.
    std::mt19937 random(11);
    std::uniform_int_distribution<qsizetype> at(100, original.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 500; ++round) {
        QByteArray scrambled = original;
        // Three random bytes are overwritten in each of the 500 rounds.
        for (int i = 0; i < 3; ++i)
            scrambled[at(random)] = static_cast<char>(byte(random));
        parse(scrambled);
    }
}
