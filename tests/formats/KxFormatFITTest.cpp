/*
 * Tests ParseFIT on FIT files assembled with FitTestFile, aliased F. Definition messages declare a
 * local type's global message number and fields, data messages fill them in, and File() returns
 * the finished bytes. Results land in a MemorySink as track points (vectors), markers and told
 * messages, with MessageCapture collecting reported messages. The cases cover records, course
 * points and saved locations, compressed timestamps, big-endian definitions, sessions that split
 * tracks, damage part way through, and several files placed back to back.
 */
#include "KxFormatFIT.h"

#include "FitTestFile.h"
#include "GpxTestSupport.h"
#include "KxError.h"
#include "MemorySink.h"
#include "MessageCapture.h"

#include <gtest/gtest.h>

namespace {

using F = FitTestFile;
// Start and StartDay are the same moment: one as the file's timestamp, the other as the day-based
// time the sink holds.
constexpr std::uint32_t Start = F::At20130512_102030;
constexpr double StartDay = Day20130512 + At102030;
// One second as a fraction of a day, because sink times count days.
constexpr double Second = 1 / 86400.0;

// Records (timestamp, lat, long, altitude, enhanced altitude), a course point and a saved
// location, and what is around them in real files: other messages, developer fields.
F ActivityFile()
{
    F fit;
    fit.Define(0, 0, {{0, 1, 0}, {1, 2, 0x84}}); // file_id
    fit.Data(0, QByteArray("\x04") + F::Le16(1));
    // The record definition ends with extra arguments for developer data, and every record below
    // ends with those bytes, which the parser must step over.
    fit.Define(1, 20, {{253, 4, 0x86}, {0, 4, 0x85}, {1, 4, 0x85}, {2, 2, 0x84}, {78, 4, 0x86}, {3, 1, 2}}, false, {2, 1});
    // Altitude is stored as 2500 + 5 * metres, so this reads back as (3000 - 2500) / 5 = 100 m.
    // The enhanced altitude 0xFFFFFFFF counts as invalid, so the plain one is used.
    fit.Data(1, F::Le32(Start) + F::Le32(F::Semicircles(48.5)) + F::Le32(F::Semicircles(17.25)) + F::Le16(2500 + 100 * 5)
                    + F::Le32(0xFFFFFFFF) + "\x5A" + "dev");
    fit.Data(1, F::Le32(Start + 1) + F::Le32(0x7FFFFFFF) + F::Le32(0x7FFFFFFF) + F::Le16(0xFFFF) + F::Le32(0xFFFFFFFF)
                    + "\x5A" + "dev"); // no position: skipped
    // Both altitudes are valid here, and the enhanced one, 2500 + 5 * 312, is preferred over 3000.
    fit.Data(1, F::Le32(Start + 2) + F::Le32(F::Semicircles(48.6)) + F::Le32(F::Semicircles(17.3)) + F::Le16(3000)
                    + F::Le32(2500 + 5 * 312) + "\x5A" + "dev");
    fit.Define(2, 9999, {{0, 7, 0x0D}}); // a message no profile knows
    fit.Data(2, "unknown");
    // Course point at -33.5, 151.25, with its name in an 8-byte field padded with zero bytes that
    // must not reach the marker name.
    fit.Define(3, 32, {{1, 4, 0x86}, {2, 4, 0x85}, {3, 4, 0x85}, {6, 8, 7}});
    fit.Data(3, F::Le32(Start) + F::Le32(F::Semicircles(-33.5)) + F::Le32(F::Semicircles(151.25)) + QByteArray("Caf\xC3\xA9\0\0\0", 8));
    // Saved location with a 16-byte name field and altitude 2500 + 5 * 10, read back as 10 m.
    fit.Define(4, 29, {{253, 4, 0x86}, {0, 16, 7}, {1, 4, 0x85}, {2, 4, 0x85}, {4, 2, 0x84}});
    fit.Data(4, F::Le32(Start) + QByteArray("Home", 4) + QByteArray(12, '\0') + F::Le32(F::Semicircles(1)) + F::Le32(F::Semicircles(2))
                    + F::Le16(2500 + 5 * 10));
    return fit;
}

TEST(KxFormatFIT, RecordsAreTrackPointsAndCoursePointsAndLocationsMarkers)
{
    MemorySink sink;
    MessageCapture messages;
    ParseFIT(ActivityFile().File(), sink);
    // No message is expected, so the unknown message 9999 and the developer bytes are passed over
    // silently.
    EXPECT_TRUE(messages.Messages.isEmpty()) << qPrintable(messages.Messages.join('|'));
    // Only two points survive, because the record without a position is dropped.
    ASSERT_EQ(sink.vectors.size(), 2u);
    EXPECT_EQ(sink.TrackCount(), 1);
    EXPECT_NEAR(sink.vectors[0]->LonLat.X, 17.25, 1e-6);
    EXPECT_NEAR(sink.vectors[0]->LonLat.Y, 48.5, 1e-6);
    EXPECT_FLOAT_EQ(sink.vectors[0]->Ele, 100); // altitude, the enhanced one being invalid
    EXPECT_DOUBLE_EQ(sink.vectors[0]->Time, StartDay);
    EXPECT_FLOAT_EQ(sink.vectors[1]->Ele, 312); // enhanced altitude first
    EXPECT_DOUBLE_EQ(sink.vectors[1]->Time, StartDay + 2 * Second);
    ASSERT_EQ(sink.markers.size(), 2u);
    EXPECT_EQ(sink.markers[0]->Name, QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_NEAR(sink.markers[0]->LonLat.X, 151.25, 1e-5);
    EXPECT_DOUBLE_EQ(sink.markers[0]->Time, StartDay);
    EXPECT_EQ(sink.markers[1]->Name, QStringLiteral("Home"));
    EXPECT_FLOAT_EQ(sink.markers[1]->Ele, 10);
}

TEST(KxFormatFIT, CompressedTimestampsBigEndianFieldsAndSessions)
{
    F fit;
    fit.Define(0, 20, {{253, 4, 0x86}, {0, 4, 0x85}, {1, 4, 0x85}}, true);
    fit.Data(0, F::Be32(Start) + F::Be32(F::Semicircles(1)) + F::Be32(F::Semicircles(2)));
    fit.Define(1, 20, {{0, 4, 0x85}, {1, 4, 0x85}});
    // Start ends in 0x0E: offset 0x10 is 2 s later, offset 0x0D rolls over to 31 s later.
    fit.Compressed(1, 0x10, F::Le32(F::Semicircles(1)) + F::Le32(F::Semicircles(2.1)));
    // 0x0D is below Start's low five bits, 0x0E, so the offset wraps: 0x0D + 0x20 - 0x0E = 31 s
    // after Start.
    fit.Compressed(1, 0x0D, F::Le32(F::Semicircles(1)) + F::Le32(F::Semicircles(2.2)));
    fit.Data(0, F::Be32(Start + 100) + F::Be32(F::Semicircles(1)) + F::Be32(F::Semicircles(3)));
    // Sessions start at Start and Start + 90. The point at Start + 100 falls in the second
    // session, so the first track ends with the point at Start + 31 s.
    fit.Define(2, 18, {{253, 4, 0x86}, {2, 4, 0x86}}); // sessions, written after their records
    fit.Data(2, F::Le32(Start + 60) + F::Le32(Start));
    fit.Data(2, F::Le32(Start + 200) + F::Le32(Start + 90));
    // Guards the wrap-around arithmetic above against a change of Start.
    ASSERT_EQ(Start & 0x1F, 0x0Eu);
    MemorySink sink;
    ParseFIT(fit.File(), sink);
    ASSERT_EQ(sink.vectors.size(), 4u);
    EXPECT_DOUBLE_EQ(sink.vectors[1]->Time, StartDay + 2 * Second);
    EXPECT_DOUBLE_EQ(sink.vectors[2]->Time, StartDay + 31 * Second);
    EXPECT_NEAR(sink.vectors[3]->LonLat.X, 3, 1e-6);
    EXPECT_EQ(sink.TrackCount(), 2);
    EXPECT_TRUE(sink.vectors[2]->EndOfTrack);
}

TEST(KxFormatFIT, DamageKeepsWhatWasReadAndSaysSo)
{
    const QByteArray whole = ActivityFile().File();
    QByteArray undefinedType = whole;
    undefinedType[26] = '\x0F'; // the file_id's data message, after its definition, now names local type 15
    // Each case gives the damaged bytes, the points and markers still expected, and the one
    // message told to the sink.
    const struct {
        const char *What;
        QByteArray File;
        std::size_t Points;
        std::size_t Markers;
        QString Message;
    } cases[] = {
        {"cut within the third record", whole.left(whole.indexOf(F::Le32(Start + 2)) + 4), 1, 0,
         QStringLiteral("ends early")},
        {"the file's checksum wrong", whole.left(whole.size() - 1) + char(whole.back() ^ 1), 2, 2,
         QStringLiteral("The FIT file's checksum is wrong: it may be damaged.")},
        {"a data message of an undefined type", undefinedType, 0, 0,
         QStringLiteral("The FIT file is damaged at byte 26: nothing after it is read.")},
    };
    // Cutting after the third record's timestamp keeps only the first point; the markers come
    // later in the file, so none survive. Flipping a bit of the final checksum byte still lets
    // every message be read.
    for (const auto &c : cases) {
        MemorySink sink;
        ParseFIT(c.File, sink);
        EXPECT_EQ(sink.vectors.size(), c.Points) << c.What;
        EXPECT_EQ(sink.markers.size(), c.Markers) << c.What;
        EXPECT_EQ(sink.Told(), QStringList{c.Message}) << c.What;
    }
    MemorySink sink;
    // Bytes that are not a FIT file at all throw, rather than being told to the sink.
    EXPECT_THROW(ParseFIT("<gpx></gpx>", sink), EKxError);
}

TEST(KxFormatFIT, FilesChainedOneAfterAnotherAreAllRead)
{
    const QByteArray file = ActivityFile().File();
    MemorySink sink;
    // Each copy contributes its own track, so every count doubles.
    ParseFIT(file + file, sink);
    EXPECT_EQ(sink.vectors.size(), 4u);
    EXPECT_EQ(sink.TrackCount(), 2);
    EXPECT_EQ(sink.markers.size(), 4u);
}

} // namespace
