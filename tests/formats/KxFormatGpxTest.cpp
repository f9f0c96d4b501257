/*
 * Tests ParseGPX and TKxFormatGpx's time conversions by feeding GPX text into a MemorySink or
 * GridSink and checking the markers, vector points, track breaks, distance and notes the sink
 * collects. Small inline documents each pin one reading rule: which tags open or close a context,
 * when child elements may touch a record, how names decode, and which encodings draw a warning.
 * Files from the test data check counts and end positions. ReferenceParseGpx scans a document in
 * one pass with TKxFormatGpx's tag loop. The chunked and two-thread runs of ParseGPX are compared
 * against it field by field through ExpectSameLayer.
 */
#include "KxFormatGpx.h"

#include "ChunkedScan.h"
#include "GpxTestSupport.h"
#include "MapGeometry.h"
#include "MemorySink.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>

TEST(KxFormatGpx, ReadsWaypointsRoutesAndTrackSegments)
{
    // The sink starts with one marker and one vector, so the exact sizes asserted below show that
    // ParseGPX empties the sink before it reads.
    GridSink sink;
    sink.NewMarker(1, 1);
    sink.NewVector(1, 1, false);
    // The route's first point has no ele attribute, and its second has a time without a zone. The
    // track has a name element and two segments; only the first track point carries an ele child.
    ParseGPX(Gpx("<wpt lat='48.5' lon='17.25'><ele>210.5</ele><name>Top</name><time>2013-05-12T10:20:30Z</time></wpt>"
                 "<rte><name>R</name><rtept lat='1' lon='2'/><rtept lat='1.5' lon='2.5' ele='7' time='2013-05-12T10:20:30'/></rte>"
                 "<trk><name>Track name</name><trkseg>"
                 "<trkpt lat='10' lon='20'><ele>5</ele></trkpt><trkpt lat='10' lon='20.01'/></trkseg>"
                 "<trkseg><trkpt lat='11' lon='20'/><trkpt lat='11' lon='20.01'/></trkseg></trk>"),
             sink);

    ASSERT_EQ(sink.markers.size(), 1u) << "the lists are emptied first";
    const auto &m = *sink.markers[0];
    EXPECT_FLOAT_EQ(m.LonLat.X, 17.25f);
    EXPECT_FLOAT_EQ(m.LonLat.Y, 48.5f);
    EXPECT_FLOAT_EQ(m.Ele, 210.5f);
    EXPECT_EQ(m.Name, "Top") << "a track's name never renames the last waypoint";
    // A trailing Z and no zone at all give the same value, as the second route point's check below
    // shows.
    EXPECT_DOUBLE_EQ(m.Time, Day20130512 + At102030);

    // Six vectors: two route points plus two points in each of the two segments.
    ASSERT_EQ(sink.vectors.size(), 6u);
    EXPECT_EQ(sink.TrackCount(), 3) << "a route and two segments";
    // A track is closed when the next route or segment opens, so the flag lands on the last point
    // before it. The document's final point (index 5) is never flagged.
    EXPECT_TRUE(sink.vectors[1]->EndOfTrack);
    EXPECT_TRUE(sink.vectors[3]->EndOfTrack);
    EXPECT_FLOAT_EQ(sink.vectors[0]->Ele, 0) << "a route point takes its ele attribute, 0 when absent";
    EXPECT_FLOAT_EQ(sink.vectors[1]->Ele, 7);
    EXPECT_DOUBLE_EQ(sink.vectors[1]->Time, Day20130512 + At102030);
    EXPECT_FLOAT_EQ(sink.vectors[2]->Ele, 5);
    EXPECT_FLOAT_EQ(sink.vectors[3]->Ele, 100) << "a track point without ele keeps the grid's value";

    // Only the two segments' own legs count, about 1.1 km each at these latitudes.
    const float leg1 = GeoDistanceKm(20, 10, 20.01f, 10);
    const float leg2 = GeoDistanceKm(20, 11, 20.01f, 11);
    // The route adds nothing, and neither does the jump from (20.01, 10) to (20, 11) between the
    // segments, because each trkseg clears the previous point.
    EXPECT_NEAR(sink.distanceKm, leg1 + leg2, 1e-4);
}

TEST(KxFormatGpx, ChildrenOfPointsWithoutPositionChangeNothing)
{
    MemorySink sink;
    // A trk tag ends the first waypoint's context. The second wpt has no lon, so neither it nor
    // its children create or change anything. The same holds for the trkpt without lat. The name
    // and ele inside extensions sit outside any context.
    ParseGPX(Gpx("<wpt lat='1' lon='2'><name>First</name></wpt><trk><name>T</name></trk><wpt lat='3'><name>Broken</name><ele>9</ele></wpt>"
                 "<trk><trkseg><trkpt lat='1' lon='1'><ele>4</ele></trkpt><trkpt lon='5'><ele>99</ele>"
                 "<time>2013-05-12T10:20:30Z</time></trkpt></trkseg></trk>"
                 "<extensions><name>stray</name><ele>77</ele></extensions>"),
             sink);
    ASSERT_EQ(sink.markers.size(), 1u);
    EXPECT_EQ(sink.markers[0]->Name, "First");
    // The 9 from the positionless wpt must not reach "First", which never had an ele.
    EXPECT_FLOAT_EQ(sink.markers[0]->Ele, 0);
    ASSERT_EQ(sink.vectors.size(), 1u);
    EXPECT_FLOAT_EQ(sink.vectors[0]->Ele, 4);
    // The time belongs to the trkpt without lat, so the earlier point keeps 0.
    EXPECT_EQ(sink.vectors[0]->Time, 0);
}

TEST(KxFormatGpx, NamesDecodeEntitiesAndEncoding)
{
    struct Case {
        QByteArray xml;
        QString name;
    };
    // The cases cover entity and character references, a byte-order mark, several declared
    // single-byte encodings (some declared with double quotes), and blanks that must survive
    // untrimmed.
    const Case cases[] = {
        {Gpx("<wpt lat='1' lon='1'><name>Caf\xC3\xA9 &amp; Bar &lt;1&gt; &#233;&#xE9;</name></wpt>"),
         QStringLiteral(u"Café & Bar <1> éé")},
        {"\xEF\xBB\xBF" + Gpx("<wpt lat='1' lon='1'><name>\xC5\xA1</name></wpt>"), QStringLiteral(u"š")},
        {"<?xml version='1.0' encoding='ISO-8859-1'?><gpx><wpt lat='1' lon='1'><name>Caf\xE9</name></wpt></gpx>",
         QStringLiteral(u"Café")},
        {Gpx("<wpt lat='1' lon='1'><name>  spaced  </name></wpt>"), QStringLiteral("  spaced  ")},
        {"<?xml version='1.0' encoding='windows-1250'?><gpx><wpt lat='1' lon='1'><name>\x8Akoda &amp; \xE8" "aj &#x160;</name></wpt></gpx>",
         QStringLiteral(u"Škoda & čaj Š")},
        {"<?xml version='1.0' encoding=\"Windows-1252\"?><gpx><wpt lat='1' lon='1'><name>\x80 5 \x93ok\x94</name></wpt></gpx>",
         QStringLiteral(u"€ 5 “ok”")},
        {"<?xml version='1.0' encoding='ISO-8859-2'?><gpx><wpt lat='1' lon='1'><name>\xA9\xE8\xB9</name></wpt></gpx>",
         QStringLiteral(u"Ščš")},
    };
    // Each case gets a fresh sink, so its single marker is the one from that document.
    for (const Case &c : cases) {
        MemorySink sink;
        ParseGPX(c.xml, sink);
        ASSERT_EQ(sink.markers.size(), 1u) << c.xml.constData();
        EXPECT_EQ(sink.markers[0]->Name, c.name) << c.xml.constData();
    }
}

// Times are kept in UTC: an offset moves the time, also across midnight; no zone is UTC.
// An encoding that cannot be decoded is told once, however often it is declared, and the
// text is read as UTF-8; encodings that can be decoded are not mentioned.
TEST(KxFormatGpx, UnknownEncodingIsToldOnceAndReadAsUtf8)
{
    const QByteArray declaration = "<?xml version='1.0' encoding='x-no-such-encoding'?>";
    MemorySink sink;
    // The declaration appears twice, once before gpx and once inside it, and still yields a single
    // warning.
    ParseGPX(declaration + "<gpx><wpt lat='1' lon='1'><name>Caf\xC3\xA9</name></wpt>" + declaration + "</gpx>", sink);
    ASSERT_EQ(sink.markers.size(), 1u);
    EXPECT_EQ(sink.markers[0]->Name, QStringLiteral(u"Café"));
    // TakeNotes hands over the collected warnings. The later check finds none, which relies on
    // this call having removed this one.
    const QStringList warnings = sink.TakeNotes().Warnings;
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_EQ(warnings[0], "The file declares the text encoding \"x-no-such-encoding\", which this program "
                           "cannot decode; its text is read as UTF-8.");

    // Three further parses into the same sink: two encodings that can be decoded, and a
    // declaration without any encoding. None of them may add a note.
    ParseGPX("<?xml version='1.0' encoding='windows-1250'?><gpx/>", sink);
    ParseGPX("<?xml version='1.0' encoding='ISO-8859-1'?><gpx/>", sink);
    ParseGPX("<?xml version='1.0'?><gpx/>", sink);
    EXPECT_TRUE(sink.TakeNotes().Warnings.isEmpty());
}

TEST(KxFormatGpx, TimeTexts)
{
    struct Case {
        const char *text;
        double expected;
    };
    // Turns a clock time into a fraction of a day. For example, at(8, 20, 30) = 30030 / 86400 ≈
    // 0.34757.
    auto at = [](int h, int m, int s) { return (h * 3600 + m * 60 + s) / 86400.0; };
    // Offsets are subtracted to reach UTC: +02:00 turns 10:20:30 into 08:20:30, and -05:30 turns
    // it into 15:50:30. Fractions of a second, written with . or a comma, are dropped, and +01
    // alone counts as an hour offset. Offsets like +2:00 or +25:00 are ignored. A clock part that
    // is invalid or lacks seconds leaves the bare date. An impossible date, a two-digit year,
    // empty text and garbage all read 0.
    const Case cases[] = {
        {"2013-05-12T10:20:30Z", Day20130512 + At102030},
        {"2013-05-12 10:20:30.123+02:00", Day20130512 + at(8, 20, 30)},
        {"2013-05-12T10:20:30-05:30", Day20130512 + at(15, 50, 30)},
        {"2013-05-12T10:20:30+0100", Day20130512 + at(9, 20, 30)},
        {"2013-05-12T10:20:30,5+01\n", Day20130512 + at(9, 20, 30)},
        {"2013-05-12T23:30:00-01:00", Day20130512 + 1 + at(0, 30, 0)},
        {"2013-05-12T00:30:00+01:00", Day20130512 - 1 + at(23, 30, 0)},
        {"1899-12-30T00:30:00+01:00", -1 - at(23, 30, 0)},
        {"2013-05-12T10:20:30+2:00", Day20130512 + At102030},
        {"2013-05-12T10:20:30+25:00", Day20130512 + At102030},
        {"20130512T102030", Day20130512 + At102030},
        {"2013/05/12", Day20130512},
        {" 2013-05-12T10:20:30Z\n", Day20130512 + At102030},
        {"2013-05-12T25:00:00", Day20130512},
        {"2013-05-12T10:20", Day20130512},
        {"2013-02-30T10:20:30", 0},
        {"13-05-12", 0},
        {"", 0},
        {"garbage", 0},
        {"1899-12-29T12:00:00", -1.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TKxFormatGpx::IsoTextToDateTime(c.text), c.expected) << c.text;

    // The writer's form carries no zone suffix. A value too large for any date, such as 1e300,
    // gives empty text.
    EXPECT_EQ(TKxFormatGpx::DateTimeToIsoText(Day20130512 + At102030), "2013-05-12T10:20:30");
    EXPECT_EQ(TKxFormatGpx::DateTimeToIsoText(-1.5), "1899-12-29T12:00:00");
    EXPECT_EQ(TKxFormatGpx::DateTimeToIsoText(1e300), "");
}

// Dates are counted without a calendar object; every day of the four-digit years must land
// where Qt's proleptic Gregorian calendar puts it, and every impossible date must read 0.
TEST(KxFormatGpx, TimeTextsMatchTheCalendarOnEveryDay)
{
    // Day 0 of the double-valued times, as the TimeTexts cases also show. Earlier dates count
    // negative.
    const QDate epoch(1899, 12, 30);
    char text[32];
    int mismatches = 0;
    // Months 0 and 13 and days 0 and 32 are included, so every out-of-range field is tried. That
    // makes 10000 × 14 × 33 = 4,620,000 texts.
    for (int year = 0; year <= 9999; ++year)
        for (int month = 0; month <= 13; ++month)
            for (int day = 0; day <= 32; ++day) {
                std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
                // QDate decides validity, leap years included. Every invalid combination must read
                // 0.
                const double expected =
                    QDate::isValid(year, month, day) ? static_cast<double>(epoch.daysTo(QDate(year, month, day))) : 0;
                // Every mismatch is counted, but only the first five are reported, to keep the
                // output readable.
                if (TKxFormatGpx::IsoTextToDateTime(text) != expected && ++mismatches <= 5)
                    ADD_FAILURE() << text << " reads " << TKxFormatGpx::IsoTextToDateTime(text) << ", not " << expected;
            }
    EXPECT_EQ(mismatches, 0);
}

TEST(KxFormatGpx, RealFiles)
{
    // Expected totals per file, plus the first and last point positions and the first and last
    // marker names. Positions are compared only when the file has points, and names only when it
    // has markers.
    struct Case {
        const char *file;
        std::size_t markers;
        std::size_t points;
        int tracks;
        TPointF firstPoint;
        TPointF lastPoint;
        QString firstMarkerName;
        QString lastMarkerName;
    };
    const Case cases[] = {
        {"gpx/gpxpy_gpx1.0_with_all_fields.gpx", 2, 6, 3, {20, 10}, {-20.2f, 10.1f}, "example name", ""},
        {"gpx/gpxpy_gpx1.1_with_all_fields.gpx", 2, 6, 3, {20, 10}, {-20.2f, 10.1f}, "example name", ""},
        {"gpx/gpsbabel_segmented_tracks.gpx", 0, 46, 10, {-86.844139610f, 35.826145641f}, {-86.838781982f, 35.836743954f}, "", ""},
        {"gpx/gpxpy_korita-zbevnica.gpx", 2, 871, 3, {14.144491442f, 45.380600095f}, {14.018215053f, 45.452453708f}, "001", "002"},
        {"gpx/gpxpy_route.gpx", 0, 55, 1, {13.726695478f, 45.2787641494f}, {13.7266552448f, 45.2787783011f}, "", ""},
        {"gpx/gpxpy_unicode.gpx", 6, 0, 0, {}, {}, QStringLiteral(u"šđčćž"), "VANSHNG LK"},
        {"gpx/gpxpy_unicode_with_bom.gpx", 1, 0, 0, {}, {}, "test", "test"},
        {"gpx/gpsbabel_bounds-test.gpx", 11, 108, 3, {-117.42257f, 36.33956f}, {-116.86572f, 36.46086f},
         "Head east on CA-190 E/Nadeau Trail Continue to follow CA-190 E", "Arrive at: Airport Rd"},
        {"gpx/gpsbabel_umsonstdraussen.gpx", 78, 0, 0, {}, {}, "Uferlos Festival", "Detten Rockt"},
        {"gpx/gpsbabel_mtk_logger_m241_multiple_tracks.gpx", 0, 14263, 6, {7.825054169f, 47.964920044f},
         {8.856036186f, 48.950790405f}, "", ""},
    };
    for (const Case &c : cases) {
        REQUIRE_TESTDATA(path, c.file);
        MemorySink sink;
        ParseGPX(ReadFile(path), sink);
        // The trace is added after parsing, so it tags each failure below with the file name.
        SCOPED_TRACE(c.file);
        EXPECT_EQ(sink.markers.size(), c.markers);
        EXPECT_EQ(sink.vectors.size(), c.points);
        EXPECT_EQ(sink.TrackCount(), c.tracks);
        // front() and back() need a non-empty vector, hence the guards.
        if (!sink.markers.empty()) {
            EXPECT_EQ(sink.markers.front()->Name, c.firstMarkerName);
            EXPECT_EQ(sink.markers.back()->Name, c.lastMarkerName) << "not renamed by a later track";
        }
        if (!sink.vectors.empty()) {
            EXPECT_FLOAT_EQ(sink.vectors.front()->LonLat.X, c.firstPoint.X);
            EXPECT_FLOAT_EQ(sink.vectors.front()->LonLat.Y, c.firstPoint.Y);
            EXPECT_FLOAT_EQ(sink.vectors.back()->LonLat.X, c.lastPoint.X);
            EXPECT_FLOAT_EQ(sink.vectors.back()->LonLat.Y, c.lastPoint.Y);
        }
    }
}

TEST(KxFormatGpx, RealFileDetails)
{
    REQUIRE_TESTDATA(allFields, "gpx/gpxpy_gpx1.0_with_all_fields.gpx");
    MemorySink sink;
    ParseGPX(ReadFile(allFields), sink);
    ASSERT_EQ(sink.markers.size(), 2u);
    EXPECT_FLOAT_EQ(sink.markers[0]->Ele, 75.1f);
    EXPECT_DOUBLE_EQ(sink.markers[0]->Time, 41276 + (2 * 3600 + 3 * 60) / 86400.0);
    // The second marker has no name of its own. The later name elements in the file must not be
    // applied to it.
    EXPECT_EQ(sink.markers[1]->Name, "") << "the file's later names belong to routes and tracks";

    REQUIRE_TESTDATA(segmented, "gpx/gpsbabel_segmented_tracks.gpx");
    // The same sink is reused for each file. The route file then expecting exactly 0 shows that
    // each parse sets the distance afresh instead of adding to it.
    ParseGPX(ReadFile(segmented), sink);
    EXPECT_NEAR(sink.distanceKm, 2.9298, 0.003);
    REQUIRE_TESTDATA(korita, "gpx/gpxpy_korita-zbevnica.gpx");
    ParseGPX(ReadFile(korita), sink);
    EXPECT_NEAR(sink.distanceKm, 14.897, 0.015);
    REQUIRE_TESTDATA(route, "gpx/gpxpy_route.gpx");
    ParseGPX(ReadFile(route), sink);
    EXPECT_EQ(sink.distanceKm, 0) << "route legs add nothing";
}

TEST(KxFormatGpx, BrokenInputNeverCrashes)
{
    // The inputs are empty text, a byte-order mark alone, unterminated elements, non-numeric or
    // out-of-range coordinates, child elements with no parent, bare punctuation, a duplicated
    // attribute, malformed character references, and embedded NUL bytes. The last input gets an
    // explicit length so the bytes after each NUL are kept.
    const QByteArray inputs[] = {
        "",
        "\xEF\xBB\xBF",
        "<gpx><wpt lat='1' lon='2'><name>unterminated",
        "<gpx><trk><trkseg><trkpt lat='1' lon='2'><ele>",
        "<gpx><trkpt lat='nan' lon='inf'/><trkpt lat='1e300' lon='-1e300'/><wpt lat='' lon='x'/>",
        "<ele>5</ele><time>2013-05-12</time><name>orphan</name><rtept lat='1'/>",
        "<<<<>>>>''''\"\"\"\"====",
        "<wpt lat='1' lon='2' lat='3'><name>&#xFFFFFFFF;&#;&</name></wpt>",
        QByteArray("<wpt lat='1'\0 lon='2'>\0<name>\0\xFF\xFE</name>", 40),
    };
    for (const QByteArray &input : inputs) {
        MemorySink sink;
        ParseGPX(input, sink);
        // Coordinates that are NaN, infinite or outside the float range must come out finite, not
        // be passed through.
        for (const auto &v : sink.vectors) {
            EXPECT_TRUE(std::isfinite(v->LonLat.X) && std::isfinite(v->LonLat.Y)) << input.constData();
        }
    }
    // Every prefix of a real document: the reader stops wherever the file was cut.
    const QByteArray doc = Gpx("<wpt lat='1' lon='2'><name>n &amp; m</name><time>2013-05-12T10:20:30Z</time></wpt>"
                               "<rte><rtept lat='1' lon='2' ele='3'/></rte><trk><trkseg><trkpt lat='3' lon='4'>"
                               "<ele>1</ele></trkpt></trkseg></trk>");
    // Every length from 0 to the whole document, so the cut falls inside each tag, attribute,
    // entity and value in turn.
    for (qsizetype n = 0; n <= doc.size(); ++n) {
        MemorySink sink;
        ParseGPX(doc.left(n), sink);
        EXPECT_LE(sink.markers.size(), 1u);
    }
}

// Documents of several megabytes are scanned on a second thread and applied in batches;
// every part must come out as it does alone, names and times on the right records across
// batch boundaries.
TEST(KxFormatGpx, LargeDocumentsGiveWhatEachOfTheirPartsGives)
{
    // Each part gives one marker and three points: two track points, the second without ele, and
    // one route point. The rtept that has only lat adds nothing.
    const QByteArray part = "<wpt lat=\"48.1\" lon=\"17.1\"><ele>210.5</ele><name>Caf\xC3\xA9 &amp; co</name>"
                            "<time>2013-05-12T10:20:30Z</time></wpt>\n"
                            "<trk><name>t</name><trkseg>\n"
                            "<trkpt lat=\"48.2\" lon=\"17.2\"><ele>120.25</ele><time>2013-05-12T10:20:30Z</time></trkpt>\n"
                            "<trkpt lat=\"48.3\" lon=\"17.3\"></trkpt>\n"
                            "</trkseg></trk>\n"
                            "<rte><rtept lat=\"48.4\" lon=\"17.4\" ele=\"5\"/><rtept lat=\"x\"/></rte>\n";
    GridSink one;
    ParseGPX(Gpx(part), one);
    ASSERT_EQ(one.markers.size(), 1u);
    ASSERT_EQ(one.vectors.size(), 3u);

    QByteArray body;
    // Grows the body past 5 << 20 = 5,242,880 bytes by appending whole parts.
    while (body.size() <= 5 << 20)
        body += part;
    // Counts the non-overlapping occurrences of part, which equals the number of appends.
    const std::size_t parts = static_cast<std::size_t>(body.count(part));
    GridSink many;
    ParseGPX(Gpx(body), many);
    ASSERT_EQ(many.markers.size(), parts);
    ASSERT_EQ(many.vectors.size(), 3 * parts);
    for (std::size_t i = 0; i < parts; ++i) {
        const TMapMarkerRecord &marker = *many.markers[i];
        ASSERT_EQ(marker.Name, one.markers[0]->Name) << i;
        ASSERT_EQ(marker.Ele, one.markers[0]->Ele) << i;
        ASSERT_EQ(marker.Time, one.markers[0]->Time) << i;
        for (std::size_t j = 0; j < 3; ++j) {
            const TMapVectorRecord &point = *many.vectors[3 * i + j];
            ASSERT_EQ(point.LonLat, one.vectors[j]->LonLat) << i;
            ASSERT_EQ(point.Ele, one.vectors[j]->Ele) << i;
            ASSERT_EQ(point.Time, one.vectors[j]->Time) << i;
            // The second track point closes its segment because a route follows it. The route
            // point is closed only by the next part's trkseg, so the last part's route point stays
            // unflagged.
            ASSERT_EQ(point.EndOfTrack, j == 1 || (j == 2 && i + 1 < parts)) << i;
        }
    }
    // No leg crosses from one part to the next, since each trkseg clears the previous point. The
    // total is therefore one part's single leg times the number of parts.
    EXPECT_FLOAT_EQ(many.distanceKm, one.distanceKm * static_cast<float>(parts));
}

namespace {

// The reader as one pass of the tag scanner, the way it was first written: the oracle for
// the reader that cuts documents into chunks scanned on two threads.
void ReferenceParseGpx(const QByteArray &data, MemorySink &sink)
{
    // The context decides which record a later ele, time or name element edits.
    enum class Context { None, Wpt, Rte, Trk };
    TKxFormatGpx xml;
    xml.SetStream(data);
    Context context = Context::None;
    // hasMarker and hasPoint record whether the current wpt or point had both coordinates. latin1
    // follows the latest XML declaration.
    bool hasMarker = false, hasPoint = false, latin1 = false;
    TMapMarkerRecord *marker = nullptr;
    TMapVectorRecord *point = nullptr;
    // Zero stands for no previous track point, so the first point of a segment adds no leg.
    float prevLon = 0, prevLat = 0;
    double distance = 0;
    // Text becomes 0 when it is outside the float range. NaN also becomes 0, because fabs(NaN) <=
    // FLT_MAX is false.
    auto number = [](std::string_view text) {
        const double v = TKxFormatFastXML::TextToFloat(text, 0);
        return std::fabs(v) <= FLT_MAX ? static_cast<float>(v) : 0.0f;
    };
    // Returns false, leaving lon and lat untouched, unless both attributes are present.
    auto position = [&](float &lon, float &lat) {
        if (!xml.HasAttribute("lon") || !xml.HasAttribute("lat"))
            return false;
        lon = number(xml.GetAttr("lon"));
        lat = number(xml.GetAttr("lat"));
        return true;
    };
    std::string_view tag;
    // Tags are compared in upper case, and closing tags carry a leading slash.
    while (xml.GetTag(tag)) {
        float lon = 0, lat = 0;
        if (tag == "?XML") {
            // The encoding is compared without regard to case. Only the four Latin-1 spellings set
            // the flag, and any other declaration clears it.
            const QByteArray e = QByteArray(xml.GetAttr("encoding").data(), qsizetype(xml.GetAttr("encoding").size())).toUpper();
            latin1 = e == "ISO-8859-1" || e == "ISO8859-1" || e == "LATIN1" || e == "LATIN-1";
        } else if (tag == "WPT") {
            context = Context::Wpt;
            hasMarker = position(lon, lat);
            if (hasMarker)
                marker = &sink.NewMarker(lon, lat);
        } else if (tag == "/WPT" || tag == "TRK") {
            context = Context::None;
            hasMarker = false;
        } else if (tag == "RTE" || tag == "TRKSEG") {
            context = tag == "RTE" ? Context::Rte : Context::Trk;
            sink.VectorsEndPreviousTrack();
            hasPoint = false;
            prevLon = prevLat = 0;
        } else if (tag == "RTEPT") {
            hasPoint = position(lon, lat);
            if (hasPoint) {
                point = &sink.NewVector(lon, lat, false);
                point->Ele = number(xml.GetAttr("ele"));
                point->Time = TKxFormatGpx::IsoTextToDateTime(xml.GetAttr("time"));
            }
        } else if (tag == "TRKPT") {
            hasPoint = position(lon, lat);
            if (hasPoint) {
                point = &sink.NewVector(lon, lat, false);
                // A leg counts only when both previous coordinates are nonzero.
                if (prevLon != 0 && prevLat != 0)
                    distance += GeoDistanceKm(prevLon, prevLat, lon, lat);
                prevLon = lon;
                prevLat = lat;
            }
        } else if (tag == "/RTEPT" || tag == "/TRKPT") {
            hasPoint = false;
        } else if (context != Context::None) {
            const bool isMarker = context == Context::Wpt;
            // Child elements of a record that got no position are skipped.
            if (!(isMarker ? hasMarker : hasPoint))
                continue;
            // Markers and vectors share Ele and Time through their common base, so one branch
            // serves both.
            TMapPointRecord &record = isMarker ? static_cast<TMapPointRecord &>(*marker) : *point;
            // Only markers take names; a name element inside a point is ignored.
            if (tag == "NAME" && isMarker)
                marker->Name = TKxFormatFastXML::DecodeText(xml.GetValue(), latin1);
            else if (tag == "ELE")
                record.Ele = number(xml.GetValue());
            else if (tag == "TIME")
                record.Time = TKxFormatGpx::IsoTextToDateTime(xml.GetValue());
        }
    }
    // The legs are summed in double and stored as a float once, at the end.
    sink.SetDistanceKm(static_cast<float>(distance));
}

// Compares both layers field by field with exact equality. Only the distance gets
// EXPECT_FLOAT_EQ's few-ULP tolerance.
void ExpectSameLayer(const MemorySink &got, const MemorySink &expected, const std::string &what)
{
    ASSERT_EQ(got.markers.size(), expected.markers.size()) << what;
    ASSERT_EQ(got.vectors.size(), expected.vectors.size()) << what;
    for (std::size_t i = 0; i < got.markers.size(); ++i) {
        const TMapMarkerRecord &a = *got.markers[i], &b = *expected.markers[i];
        // Each ASSERT returns from this helper at the first differing record, so one shift in the
        // records does not flood the output.
        ASSERT_TRUE(a.LonLat == b.LonLat && a.Ele == b.Ele && a.Time == b.Time && a.Name == b.Name)
            << what << ": marker " << i;
    }
    for (std::size_t i = 0; i < got.vectors.size(); ++i) {
        const TMapVectorRecord &a = *got.vectors[i], &b = *expected.vectors[i];
        ASSERT_TRUE(a.LonLat == b.LonLat && a.Ele == b.Ele && a.Time == b.Time && a.EndOfTrack == b.EndOfTrack)
            << what << ": point " << i;
    }
    EXPECT_FLOAT_EQ(got.distanceKm, expected.distanceKm) << what;
}

} // namespace

// Cut anywhere, on one thread or two, a document reads as one pass of the scanner reads it:
// tags split by chunk ends, values that take the next tag with them, self-closing tags,
// unfinished markup and names across chunks.
TEST(KxFormatGpx, ChunkedReadingGivesWhatOnePassGives)
{
    // Besides well-formed pieces, the fragments include an ele left open before the next trkpt, a
    // trkpt inside a comment, a '>' inside an attribute value, a self-closing trkseg, an odd
    // attribute name, a Latin-1 declaration, and a lone '<'.
    const char *fragments[] = {
        "<wpt lat=\"48.1\" lon=\"17.1\"><ele>210.5</ele><name>Caf\xC3\xA9 &amp; co</name><time>2013-05-12T10:20:30Z</time></wpt>\n",
        "<wpt lat='1' lon='2'><name>n</name></wpt>", "<wpt lon='5'><ele>9</ele></wpt>",
        "<trk><name>t</name><trkseg>\n", "</trkseg></trk>\n", "<trkseg/>",
        "<trkpt lat=\"48.2\" lon=\"17.2\"><ele>120.25</ele><time>2013-05-12T10:20:30Z</time></trkpt>\n",
        "<trkpt lat=\"48.3\" lon=\"17.3\"></trkpt>\n", "<trkpt lat='1' lon='1'><ele/><time>2001-01-01</time></trkpt>",
        "<trkpt lat='2' lon='2'><ele>5<trkpt lat='3' lon='3'>", "<ele>7</ele>", "<time>1999-09-09T09:09:09</time>",
        "<rte><rtept lat=\"48.4\" lon=\"17.4\" ele=\"5\" time=\"2010-10-10\"/><rtept lat=\"x\"/></rte>\n",
        "<!-- <trkpt lat='9' lon='9'> -->", "<?xml version='1.0' encoding='ISO-8859-1'?>", "<name>\xE9t\xE9</name>",
        "text > with > brackets", "<a b='>'>", "<trkpt lat='4' lon='4' odd@name='1'>", "</trkpt>", "\n", "<",
    };
    // A fixed seed makes the 60 documents the same on every run.
    std::mt19937 random(5);
    for (int doc = 0; doc < 60; ++doc) {
        // Odd-numbered documents start with a declaration and a gpx tag; even-numbered ones start
        // straight with fragments.
        QByteArray data = doc % 2 ? QByteArray("<?xml version=\"1.0\"?><gpx>") : QByteArray();
        // Between 5 and 124 fragments per document.
        const int count = 5 + static_cast<int>(random() % 120);
        for (int i = 0; i < count; ++i)
            data += fragments[random() % std::size(fragments)];
        // Every third document loses 0 to 3 trailing bytes, so it may end in the middle of markup.
        if (doc % 3 == 0)
            data.chop(static_cast<qsizetype>(random() % 4));
        MemorySink expected;
        ReferenceParseGpx(data, expected);
        // One-byte chunks split every tag. Chunks of 7 and 64 bytes cut at varying places, and a 1
        // MiB chunk holds each document whole.
        for (const std::size_t chunkSize : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{1} << 20})
            for (const bool twoThreads : {false, true}) {
                MemorySink got;
                ParseGPX(data, got, TChunking{chunkSize, twoThreads});
                ExpectSameLayer(got, expected,
                                "document " + std::to_string(doc) + ", chunks of " + std::to_string(chunkSize)
                                    + (twoThreads ? " on two threads" : ""));
            }
    }
}

TEST(KxFormatGpx, ChunkedReadingOfRealFilesGivesWhatOnePassGives)
{
    REQUIRE_TESTDATA(folder, "gpx");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.gpx")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        const QByteArray data = ReadFile(QDir(folder).filePath(file));
        MemorySink expected;
        ReferenceParseGpx(data, expected);
        // A 13-byte chunk cuts most tags in real files, while 4096 is closer to a real buffer.
        // Both runs use two threads.
        for (const std::size_t chunkSize : {std::size_t{13}, std::size_t{4096}}) {
            MemorySink got;
            ParseGPX(data, got, TChunking{chunkSize, true});
            ExpectSameLayer(got, expected, file.toStdString() + ", chunks of " + std::to_string(chunkSize));
        }
    }
}
