/*
 * Checks TKxFormatNMEA and ParseNMEA, which turn RMC fixes of the GP and GN talkers into track
 * points and take altitudes from GGA sentences. Fix is one valid RMC sentence, and FixTime is its
 * expected date and time as a day count whose fraction is the time of day. Parse runs a document
 * into a fresh MemorySink and returns it. The tests go from a single sentence read with
 * GetNextValue, through altitude pairing and sentence variants, to errors that stop a load,
 * recorded sample logs, and truncated or random input.
 */
#include "KxFormatNMEA.h"

#include "KxError.h"
#include "MemorySink.h"
#include "TestData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

// Munich, 23 March 1994 12:35:19, valid fix.
const char *const Fix = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
// The fraction is 12:35:19 as a part of a day: (12 * 3600 + 35 * 60 + 19) / 86400 = 45319 / 86400
// = 0.5245255. The whole part is the day number of 23 March 1994.
constexpr double FixTime = 34416.52452546296;

MemorySink Parse(const QByteArray &text)
{
    MemorySink sink;
    ParseNMEA(text, sink);
    return sink;
}

QByteArray ReadSample(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// Drops the whole days of a date-time, leaving the time of day. The cast truncates, which for the
// positive values used here equals the floor.
double TimeOfDay(double dateTime) { return dateTime - static_cast<long long>(dateTime); }

} // namespace

TEST(KxFormatNMEA, ReadsPositionTimeAndDateOfAnRmcFix)
{
    TKxFormatNMEA reader;
    const QByteArray text(Fix);
    reader.SetStream(text);
    // Worked position: 4807.038 N is 48 degrees plus 7.038 / 60, which is 48.1173, and 01131.000 E
    // is 11 + 31 / 60, which is 11.516667.
    ASSERT_TRUE(reader.GetNextValue());
    EXPECT_EQ(reader.Data.QualityIndicator, 2);
    EXPECT_NEAR(reader.Data.Lat, 48.1173, 1e-5);
    EXPECT_NEAR(reader.Data.Lon, 11.516667, 1e-5);
    EXPECT_NEAR(reader.Data.DateTime, FixTime, 1e-9);
    EXPECT_FALSE(reader.GetNextValue());
}

TEST(KxFormatNMEA, MakesOneTrackOfValidFixesWithTheLatestGgaAltitude)
{
    const MemorySink sink = Parse(QByteArray(Fix)
                                  + "$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
                                  + "$GPRMC,123520,A,4807.100,N,01131.100,E,022.4,084.4,230394,003.1,W*6A\r\n"
                                  + "$GPRMC,123521,V,4807.200,N,01131.200,E,022.4,084.4,230394,003.1,W*6A\r\n");
    // Four sentences give two points, because the RMC marked V is not a valid fix and adds none.
    ASSERT_EQ(sink.vectors.size(), 2u);
    EXPECT_EQ(sink.TrackCount(), 1);
    EXPECT_FLOAT_EQ(sink.vectors[0]->Ele, 0); // no GGA before the first fix
    EXPECT_FLOAT_EQ(sink.vectors[1]->Ele, 545.4f);
    EXPECT_FALSE(sink.vectors[0]->EndOfTrack);
    // The second fix lies at 4807.100 N, which is 48 + 7.1 / 60 = 48.118333.
    EXPECT_NEAR(sink.vectors[1]->LonLat.Y, 48.118333, 1e-5);
}

// Receivers send the sentences of one fix in either order; a fix takes the altitude of the
// GGA sentence of its own time, and the latest one only when its own never comes.
TEST(KxFormatNMEA, AFixTakesTheAltitudeOfTheGgaSentenceOfItsTime)
{
    // These build sentences of a given time with a chosen latitude or altitude, and every other
    // field stays fixed.
    auto rmc = [](const char *Time, const char *Lat) {
        return QByteArray("$GNRMC,") + Time + ",A," + Lat + ",N,01131.000,E,0.1,,230394,,,A*76\r\n";
    };
    auto gga = [](const char *Time, const char *Altitude) {
        return QByteArray("$GNGGA,") + Time + ",4807.038,N,01131.000,E,1,12,0.9," + Altitude + ",M,46.9,M,,*47\r\n";
    };
    // In the last case, the V fix at 171927 and its GGA with altitude 0 give no point. The
    // following fix then takes 302 from its own GGA and nothing from before.
    const struct {
        const char *name;
        QByteArray text;
        std::vector<float> elevations;
    } cases[] = {
        {"GGA after its RMC (u-blox)",
         rmc("171926.00", "4807.038") + gga("171926.00", "1147.2") + rmc("171927.00", "4807.040")
             + gga("171927.00", "1147.0"),
         {1147.2f, 1147.0f}},
        {"GGA before its RMC",
         gga("171926.00", "300") + rmc("171926.00", "4807.038") + gga("171927.00", "301") + rmc("171927.00", "4807.040"),
         {300, 301}},
        {"a fix without a GGA of its own keeps the latest altitude",
         gga("171925.00", "299") + rmc("171926.00", "4807.038") + rmc("171927.00", "4807.040"), {299, 299}},
        {"an invalid fix between takes no altitude from the point before",
         rmc("171926.00", "4807.038") + gga("171926.00", "300") + "$GNRMC,171927.00,V,,,,,,,230394,,,N*76\r\n"
             + gga("171927.00", "0") + rmc("171928.00", "4807.040") + gga("171928.00", "302"),
         {300, 302}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MemorySink sink = Parse(c.text);
        ASSERT_EQ(sink.vectors.size(), c.elevations.size());
        for (std::size_t i = 0; i < c.elevations.size(); ++i)
            EXPECT_FLOAT_EQ(sink.vectors[i]->Ele, c.elevations[i]) << "point " << i;
    }
}

// An altitude that is not a finite float is as unreadable as text: the point gets 0.
TEST(KxFormatNMEA, NonFiniteAltitudesReadAsZero)
{
    // Each value either fails to parse or, like 1e39, overflows a float. The GGA precedes the fix,
    // so its altitude would otherwise reach the point.
    for (const char *altitude : {"nan", "inf", "-infinity", "1e39", "NAN"}) {
        const MemorySink sink = Parse(QByteArray("$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,") + altitude
                                      + ",M,46.9,M,,*47\r\n" + Fix);
        ASSERT_EQ(sink.vectors.size(), 1u) << altitude;
        EXPECT_EQ(sink.vectors[0]->Ele, 0) << altitude;
    }
}

TEST(KxFormatNMEA, SentenceVariants)
{
    struct Case {
        const char *name;
        QByteArray text;
        int points;
        float lon;
        float lat;
        double time;
    };
    // Worked cases: 12311.5 E is 123 + 11.5 / 60 = 123.191667. Year 91 reads as 1991 and 90 as
    // 2090, the second's day count 69480 lying 36160 days after the first's 33320. A time of
    // 000001 adds 1 / 86400 of a day, and midnight on 010100 gives exactly 36526. The same *6A
    // ending serves sentences of different content, so these results do not rest on its value.
    const Case cases[] = {
        {"southern and western hemispheres",
         "$GPRMC,123519,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W*6A", 1, -11.516667f, -48.1173f, FixTime},
        {"GN talker", "$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 1, 11.516667f, 48.1173f,
         FixTime},
        {"lower-case name ignored", "$gprmc,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 0, 0, 0, 0},
        {"other sentence ignored", "$GPGLL,4807.038,N,01131.000,E,123519,A,A,x,y,z,*6A", 0, 0, 0, 0},
        {"three-digit degrees", "$GPRMC,123519,A,4807.038,N,12311.5,E,022.4,084.4,230394,003.1,W*6A", 1, 123.191667f,
         48.1173f, FixTime},
        {"year 91 is 1991", "$GPRMC,000001,A,4807.038,N,01131.000,E,0,0,230391,0,W*6A", 1, 11.516667f, 48.1173f,
         33320 + 1 / 86400.0},
        {"year 90 is 2090", "$GPRMC,000001,A,4807.038,N,01131.000,E,0,0,230390,0,W*6A", 1, 11.516667f, 48.1173f,
         69480 + 1 / 86400.0},
        {"midnight keeps its date", "$GPRMC,000000.00,A,4807.038,N,01131.000,E,0,0,010100,0,W*6A", 1, 11.516667f,
         48.1173f, 36526},
        {"time that is not a number gives no time and no date",
         "$GPRMC,ab:cd,A,4807.038,N,01131.000,E,0,0,230394,0,W*6A", 1, 11.516667f, 48.1173f, 0},
        {"comment line holding a sentence is skipped",
         "# $GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\n"
         "#\r\n$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n",
         1, 11.516667f, 48.1173f, FixTime},
        {"zero latitude is no position", "$GPRMC,123519,A,0000.000,N,01131.000,E,0,0,230394,0,W*6A", 0, 0, 0, 0},
        {"unfinished sentence at the end is dropped", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1",
         0, 0, 0, 0},
        // A fix that ends after its date lets the next sentence's commas finish it, so
        // the date is lost and only the time of day remains.
        {"fix cut after its date", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394\r\n$GPGSA,A,3,04,05*6A\r\n",
         1, 11.516667f, 48.1173f, TimeOfDay(FixTime)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MemorySink sink = Parse(c.text);
        // A case without points skips the coordinate checks, because vectors[0] would not exist.
        ASSERT_EQ(static_cast<int>(sink.vectors.size()), c.points);
        if (c.points == 0)
            continue;
        EXPECT_NEAR(sink.vectors[0]->LonLat.X, c.lon, 1e-5);
        EXPECT_NEAR(sink.vectors[0]->LonLat.Y, c.lat, 1e-5);
        EXPECT_NEAR(sink.vectors[0]->Time, c.time, 1e-9);
    }
}

TEST(KxFormatNMEA, BadNumbersStopTheLoadAndKeepEarlierPoints)
{
    struct Case {
        const char *sentence;
        const char *message;
    };
    // Worked traces: in 48x7.038 the first two digits are taken as degrees, and the rest, x7.038,
    // fails as minutes. Hour 24 and minute 60 fail the time, while month 13 and 30 February fail
    // the date.
    const Case cases[] = {
        {"$GPRMC,123519,A,48x7.038,N,01131.000,E,0,0,230394,0,W*6A", "'x7.038' is not a valid floating point value"},
        {"$GPRMC,243519,A,4807.038,N,01131.000,E,0,0,230394,0,W*6A", "Invalid argument to time encode."},
        {"$GPRMC,126019,A,4807.038,N,01131.000,E,0,0,230394,0,W*6A", "Invalid argument to time encode."},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,0,0,231394,0,W*6A", "Invalid argument to date encode."},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,0,0,300294,0,W*6A", "Invalid argument to date encode."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sentence);
        MemorySink sink;
        sink.markers.push_back(std::make_unique<TMapMarkerRecord>()); // cleared by the load
        try {
            ParseNMEA(QByteArray(Fix) + c.sentence, sink);
            ADD_FAILURE() << "no error";
        } catch (const EKxError &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
        // The valid Fix before the bad sentence remains as the single point, and the marker placed
        // before the load is gone. The load therefore clears the layer first and keeps what it
        // read until the error.
        EXPECT_EQ(sink.vectors.size(), 1u);
        EXPECT_TRUE(sink.markers.empty());
    }
}

TEST(KxFormatNMEA, SampleLogs)
{
    struct Case {
        const char *file;
        int points;
        float firstLon, firstLat, firstEle;
        float lastLon, lastLat;
    };
    // Counts: one point per valid RMC fix of the GP or GN talker. The u-blox logs send each
    // fix's GGA sentence after its RMC sentence: their first point has its altitude too.
    const Case cases[] = {
        {"nmea/gpsbabel_track_nmea.nmea", 154, -88.121722f, 42.530485f, 209.8f, -88.121758f, 42.530517f},
        {"nmea/gpsbabel_nmeadatetime.nmea", 19, 147.445533f, -42.832757f, 30, 147.445529f, -42.832759f},
        {"nmea/gpsd_bu353s4.nmea", 25, 175.314897f, -37.784788f, 59.9f, 175.314902f, -37.784795f},
        {"nmea/gpsd_neo-m8n.nmea", 23, -121.314246f, 44.069011f, 1147.2f, -121.314229f, 44.068984f},
        {"nmea/gpsd_nmea-fuzzy-cases.nmea", 14, -93.750559f, 41.574970f, 278.02f, -93.750598f, 41.575030f},
        {"nmea/gpsd_cat-ms352.nmea", 40, -117.090608f, 38.714334f, 1864.182f, -117.090603f, 38.714331f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        REQUIRE_TESTDATA(path, c.file);
        const MemorySink sink = Parse(ReadSample(path));
        ASSERT_EQ(static_cast<int>(sink.vectors.size()), c.points);
        EXPECT_EQ(sink.TrackCount(), 1);
        const TMapVectorRecord &first = *sink.vectors.front();
        const TMapVectorRecord &last = *sink.vectors.back();
        EXPECT_NEAR(first.LonLat.X, c.firstLon, 2e-5);
        EXPECT_NEAR(first.LonLat.Y, c.firstLat, 2e-5);
        EXPECT_NEAR(first.Ele, c.firstEle, 1e-3);
        EXPECT_NEAR(last.LonLat.X, c.lastLon, 2e-5);
        EXPECT_NEAR(last.LonLat.Y, c.lastLat, 2e-5);
    }
}

TEST(KxFormatNMEA, SampleLogTimesIgnoreFractionsOfASecond)
{
    REQUIRE_TESTDATA(path, "nmea/gpsbabel_track_nmea.nmea");
    const MemorySink sink = Parse(ReadSample(path));
    ASSERT_FALSE(sink.vectors.empty());
    // Only whole seconds count: 0.14523148148 * 86400 = 12548 s, which is 03:29:08 with the .379
    // dropped. At the end, 0.147002314814 * 86400 = 12701 s, which is 03:31:41.
    EXPECT_NEAR(sink.vectors.front()->Time, 38206.14523148148, 1e-9); // 2004-08-07 03:29:08.379
    EXPECT_NEAR(sink.vectors.back()->Time, 38206.147002314814, 1e-9); // 03:31:41.370
}

// Every cut of a sentence and random sentence-like bytes end cleanly: points, or an error
// for a broken number, never a crash or a read past the buffer.
TEST(KxFormatNMEA, TruncatedAndRandomInputEndsCleanly)
{
    const QByteArray fix(Fix);
    // Each prefix of Fix, from empty to one byte short, lacks the full line and may lack its
    // status, position or date, yet gives at most one point.
    for (qsizetype cut = 0; cut < fix.size(); ++cut)
        EXPECT_LE(Parse(fix.left(cut)).vectors.size(), 1u);

    // The fixed seed makes the 300 random documents of 400 bytes repeatable. An EKxError counts as
    // a clean end, while any other exception fails the test through gtest.
    std::mt19937 random(7);
    const QByteArray alphabet("$GPRMCNGA,.0123456789*#AVSW\r\n ");
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    for (int round = 0; round < 300; ++round) {
        QByteArray text;
        for (int i = 0; i < 400; ++i)
            text += alphabet[pick(random)];
        try {
            Parse(text);
        } catch (const EKxError &) {
        }
    }
}
