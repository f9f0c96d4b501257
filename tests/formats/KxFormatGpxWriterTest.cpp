/*
 * Tests the GPX writer: SaveGPX and FormatGPX turn a MemorySink layer into GPX 1.1 text. The
 * results are checked in three ways: saved files are validated with xmllint against the schema,
 * the text is read back with ParseGPX, and exact substrings of the layout are matched.
 * FillAwkwardLayer supplies one layer full of markup in names, disallowed characters, tiny,
 * extreme and non-finite values, shared by the schema test and the finiteness test. The round-trip
 * checks depend on the reader recovering positions, elevations, times and track breaks.
 */
#include "KxFormatGpx.h"

#include "GpxTestSupport.h"
#include "KxError.h"
#include "MemorySink.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>
#include <string>

namespace {

// Used to build records whose position or elevation is not finite.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// What xmllint says against the files under the GPX 1.1 schema; empty when they all validate.
std::string SchemaComplaints(const QString &Xmllint, const QString &Schema, const QStringList &Files)
{
    QProcess lint;
    // The error and " validates" lines are merged into one stream, so a single read sees both.
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start(Xmllint, QStringList{"--noout", "--schema", Schema} + Files);
    // Waits up to 120000 ms (two minutes). On a timeout it returns non-empty text, so the test
    // fails instead of hanging.
    if (!lint.waitForFinished(120000))
        return "xmllint did not finish";
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return {};
    QStringList complaints;
    // Keeps only the lines that are not a file's success line, so the result holds just the
    // complaints.
    for (const QString &line : QString::fromUtf8(lint.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.endsWith(QLatin1String(" validates")))
            complaints << line;
    return complaints.join(QLatin1Char('\n')).toStdString();
}

// A layer with what the schema is strict about: names with markup, characters XML does not
// allow and blanks, times, elevations, coordinates near zero and at the edges of their
// ranges, values that are not finite.
void FillAwkwardLayer(MemorySink &Layer)
{
    auto &named = Layer.NewMarker(17.1f, 48.5235f);
    // The name mixes characters that must be escaped with U+0001, U+FFFF and a lone surrogate. The
    // finiteness test expects all three to be dropped.
    named.Name = QStringLiteral(u"Café & Bar <1> \"q\" 'a' š\u0001\uFFFF end \U0001F600") + QChar(0xD800);
    named.Ele = 312.25f;
    named.Time = Day20130512 + At102030;
    auto &small = Layer.NewMarker(0.00001f, -0.000001f);
    small.Ele = 0.0000152587890625f;
    small.Time = -1.5;
    // Longitude 180 is written as -180, and a name of blanks is kept as written.
    Layer.NewMarker(180, 90).Name = QStringLiteral("   ");
    // Nothing of this name survives, so no name element is written.
    Layer.NewMarker(2, 2).Name = QString(QChar(0xFFFE));
    // An elevation this far below any real one is left out.
    Layer.NewMarker(-180, -90).Ele = -3e38f;
    Layer.NewMarker(1e-30f, -1e-7f).Ele = 1e14f;
    // Both coordinates are out of range. The finiteness test expects lat 90 and lon -179.5 for
    // this marker, and no time for 1e300.
    Layer.NewMarker(540.5f, 95).Time = 1e300;
    // This marker and the next have a non-finite coordinate, so neither is written.
    Layer.NewMarker(NaN, 1);
    auto &early = Layer.NewMarker(1, Inf);
    early.Time = -800000;
    auto &p1 = Layer.NewVector(-0.00001f, 0.00002f, false);
    p1.Ele = 1e20f;
    p1.Time = Day20130512 + At102030;
    // This point is left out, but its end-of-track flag passes to the previous point.
    Layer.NewVector(NaN, 10, true).Ele = Inf;
    Layer.NewVector(21, 11, false).Ele = NaN;
    Layer.NewVector(21.5f, 11.5f, true);
}

} // namespace

TEST(KxFormatGpxWriter, SavedFilesValidateAgainstTheSchema)
{
    REQUIRE_TESTDATA(schema, "schema/gpx11.xsd");
    REQUIRE_TESTDATA(samples, "gpx");
    // Without xmllint the test is skipped rather than failed.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (package libxml2-utils) is not installed";

    QTemporaryDir dir;
    QStringList saved;
    // Each sample file is read and written again, so the writer sees everything the reader can
    // produce.
    for (const QString &file : QDir(samples).entryList({QStringLiteral("*.gpx")}, QDir::Files)) {
        MemorySink layer;
        ParseGPX(ReadFile(QDir(samples).filePath(file)), layer);
        saved << dir.filePath(file);
        SaveGPX(layer, saved.back());
    }
    ASSERT_FALSE(saved.isEmpty());
    MemorySink awkward;
    FillAwkwardLayer(awkward);
    saved << dir.filePath(QStringLiteral("awkward.gpx"));
    SaveGPX(awkward, saved.back());
    saved << dir.filePath(QStringLiteral("empty.gpx"));
    // An empty layer must also give a valid document.
    SaveGPX(MemorySink(), saved.back());

    EXPECT_EQ(SchemaComplaints(xmllint, schema, saved), "");
}

TEST(KxFormatGpxWriter, SaveAndReloadKeepsTheLayer)
{
    MemorySink layer;
    auto &m1 = layer.NewMarker(17.1f, 48.5235f);
    m1.Name = QStringLiteral(u"Café & Bar <1> \"q\" 'a' š");
    m1.Ele = 312.25f;
    m1.Time = Day20130512 + At102030;
    // This marker has no elevation or time, so neither element is written.
    layer.NewMarker(-0.000001f, -89.5f);
    auto &p1 = layer.NewVector(20, 10, false);
    p1.Ele = 5.5f;
    p1.Time = Day20130512 + At102030;
    layer.NewVector(20.5f, 10.5f, true);
    layer.NewVector(21, 11, false);
    layer.NewVector(21.5f, 11.5f, true);

    QTemporaryDir dir;
    const QString file = dir.filePath("layer.gpx");
    SaveGPX(layer, file);
    // GridSink gives points without ele the grid's value, which the check on the second marker
    // relies on.
    GridSink back;
    ParseGPX(ReadFile(file), back);

    ASSERT_EQ(back.markers.size(), 2u);
    EXPECT_EQ(back.markers[0]->Name, m1.Name);
    EXPECT_EQ(back.markers[0]->LonLat.X, 17.1f);
    EXPECT_EQ(back.markers[0]->LonLat.Y, 48.5235f);
    EXPECT_EQ(back.markers[0]->Ele, 312.25f);
    EXPECT_DOUBLE_EQ(back.markers[0]->Time, m1.Time);
    EXPECT_EQ(back.markers[1]->LonLat.X, -0.000001f);
    EXPECT_EQ(back.markers[1]->Ele, 100) << "elevation 0 is not written, the grid's comes back";
    EXPECT_EQ(back.markers[1]->Time, 0);
    ASSERT_EQ(back.vectors.size(), 4u);
    // The flags on the second and fourth points give two tracks.
    EXPECT_EQ(back.TrackCount(), 2);
    EXPECT_TRUE(back.vectors[1]->EndOfTrack);
    EXPECT_EQ(back.vectors[0]->Ele, 5.5f);
    EXPECT_DOUBLE_EQ(back.vectors[0]->Time, p1.Time);
    // Exact equality: the written digits must read back to the same floats.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(back.vectors[i]->LonLat, layer.vectors[i]->LonLat) << i;
}

// A time read with an offset is kept in UTC and written back with "Z": the same moment.
TEST(KxFormatGpxWriter, TimesWithAnOffsetComeBackAsTheSameMoment)
{
    MemorySink read;
    ParseGPX(Gpx("<wpt lat='1' lon='2'><time>2013-05-12T10:20:30+02:00</time></wpt>"
                 "<trk><trkseg><trkpt lat='1' lon='2'><time>2013-05-12T23:50:00-01:30</time></trkpt></trkseg></trk>"),
             read);
    const QByteArray text = FormatGPX(read);
    EXPECT_TRUE(text.contains("<time>2013-05-12T08:20:30Z</time>")) << text.constData();
    // 23:50 at -01:30 is 01:20 on the next day in UTC.
    EXPECT_TRUE(text.contains("<time>2013-05-13T01:20:00Z</time>")) << text.constData();
    MemorySink back;
    ParseGPX(text, back);
    ASSERT_EQ(back.markers.size(), 1u);
    ASSERT_EQ(back.vectors.size(), 1u);
    EXPECT_DOUBLE_EQ(back.markers[0]->Time, read.markers[0]->Time);
    EXPECT_DOUBLE_EQ(back.vectors[0]->Time, read.vectors[0]->Time);
}

TEST(KxFormatGpxWriter, WrittenLayout)
{
    MemorySink layer;
    auto &m = layer.NewMarker(17.25f, 48.5235f);
    m.Name = "A&B";
    m.Ele = 0.0000152587890625f;
    m.Time = Day20130512 + At102030;
    layer.NewMarker(0.00001f, -0.5f);
    layer.NewVector(1, 2, true);
    const QByteArray text = FormatGPX(layer);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><gpx creator=\"mTorvix\" version=\"1.1\""));
    // Besides the order of the child elements, this pins the 15 significant digits written for lat
    // and the plain decimal form of a tiny elevation.
    EXPECT_TRUE(text.contains("\r\n <wpt lat=\"48.5234985351563\" lon=\"17.25\"><ele>0.0000152587890625</ele>"
                              "<time>2013-05-12T10:20:30Z</time><name>A&amp;B</name></wpt>\r\n"))
        << "children in the schema's order, numbers without exponent, times in UTC: " << text.constData();
    // A marker without elevation, time or name gets an empty wpt element.
    EXPECT_TRUE(text.contains("\r\n <wpt lat=\"-0.5\" lon=\"0.00000999999974737875\"></wpt>\r\n"))
        << "the float's full expansion, without exponent";
    EXPECT_TRUE(text.endsWith("     <trkpt lat=\"2\" lon=\"1\"></trkpt>\r\n    </trkseg>\r\n  </trk>\r\n</gpx>\r\n"))
        << "no empty trailing track after a last point that ends its track";
    EXPECT_EQ(text.count("<trk>"), 1);

    // Even an empty layer is written with one empty trk and trkseg.
    const QByteArray empty = FormatGPX(MemorySink());
    EXPECT_TRUE(empty.contains("  <trk>\r\n    <trkseg>\r\n    </trkseg>\r\n  </trk>\r\n</gpx>\r\n"));
}

// Nothing that is not a finite number reaches the file: a point without a finite position
// is left out (its track break is kept), an elevation that is not finite (or beyond any
// real one) is not written. Positions beyond the schema's ranges are written where they
// lie on the globe.
TEST(KxFormatGpxWriter, OnlyFiniteValuesInRangeAreWritten)
{
    MemorySink layer;
    FillAwkwardLayer(layer);
    const QByteArray text = FormatGPX(layer);
    // Neither non-finite values nor exponent notation may appear anywhere in the text.
    for (const char *word : {"nan", "inf", "NaN", "Inf", "e+", "e-", "E"})
        EXPECT_FALSE(text.contains(word)) << word << " in " << text.constData();
    EXPECT_TRUE(text.contains("<wpt lat=\"90\" lon=\"-180\"><name>   </name></wpt>")) << text.constData();
    EXPECT_TRUE(text.contains("<wpt lat=\"90\" lon=\"-179.5\"></wpt>")) << text.constData();
    EXPECT_TRUE(text.contains("<wpt lat=\"-90\" lon=\"-180\"></wpt>")) << "no elevation beyond reason";
    // Tiny coordinates are written to 20 decimals, so 1e-30 becomes 0. The elevation is written as
    // the float's full integer value.
    EXPECT_TRUE(text.contains("<wpt lat=\"-0.00000010000000116861\" lon=\"0\"><ele>100000000376832</ele></wpt>"))
        << "tiny values to 20 decimals";
    EXPECT_TRUE(text.contains("<trkpt lat=\"0.0000199999994947575\" lon=\"-0.00000999999974737875\"><time>"));
    EXPECT_TRUE(text.contains("<time>1899-12-29T12:00:00Z</time>"));
    // Quotes and apostrophes are escaped too, and U+0001, U+FFFF and the lone surrogate are gone.
    EXPECT_TRUE(text.contains(QStringLiteral(u"<name>Café &amp; Bar &lt;1&gt; &quot;q&quot; &apos;a&apos; š end \U0001F600</name>")
                                  .toUtf8()));

    MemorySink back;
    ParseGPX(text, back);
    EXPECT_TRUE(text.contains("<wpt lat=\"2\" lon=\"2\"></wpt>")) << "no name left, no name element";
    // The two markers with a non-finite coordinate are missing.
    EXPECT_EQ(back.markers.size(), layer.markers.size() - 2);
    ASSERT_EQ(back.vectors.size(), 3u);
    EXPECT_EQ(back.TrackCount(), 2) << "the left-out point's track break stays";
    EXPECT_TRUE(back.vectors[0]->EndOfTrack);
    // The NaN elevation was not written, and MemorySink reads a missing ele as 0.
    EXPECT_EQ(back.vectors[1]->Ele, 0);
}
