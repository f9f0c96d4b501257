// Input made to be slow must not be: each case is read at two sizes, and the larger must
// not cost more than linear growth allows.
#include "ChunkedScan.h"
#include "FitTestFile.h"
#include "KxError.h"
#include "KxFormatFIT.h"
#include "KxFormatGeoJSON.h"
#include "KxFormatGpx.h"
#include "KxFormatKML.h"
#include "KxFormatOSM.h"
#include "KxFormatTCX.h"
#include "MemorySink.h"
#include "MessageCapture.h"
#include "NodeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

namespace {

constexpr std::size_t Growth = 16;
// Linear work grows by Growth, quadratic work by Growth squared; a loaded machine gets a
// margin of four.
constexpr double LinearGrowthLimit = 4.0 * Growth;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// How much longer Read takes on the input Make(Growth × Size) than on Make(Size), in CPU
// time of the calling thread, which does all the work: on a busy machine the wall time of a
// run that outlasts its time slice counts the other programs' turns too. The best of a few
// runs of each, alternating, so that a stray pause counts for neither.
template <typename TMake, typename TRead>
double TimeGrowth(std::size_t Size, TMake &&Make, TRead &&Read)
{
    const auto small = Make(Size);
    const auto large = Make(Growth * Size);
    auto seconds = [&Read](const auto &Input) {
        const double start = ThreadSeconds();
        Read(Input);
        return ThreadSeconds() - start;
    };
    double smallBest = 1e9;
    double largeBest = 1e9;
    for (int run = 0; run < 5; ++run) {
        smallBest = std::min(smallBest, seconds(small));
        largeBest = std::min(largeBest, seconds(large));
    }
    return largeBest / smallBest;
}

TEST(HostileInput, ANameOfManyAmpersandsDecodesInLinearTime)
{
    auto gpx = [](std::size_t Count) {
        return "<gpx><wpt lat='48.1' lon='17.2'><name>" + QByteArray(qsizetype(Count), '&') + "</name></wpt></gpx>";
    };
    MemorySink sink;
    ParseGPX(gpx(100), sink);
    ASSERT_EQ(sink.markers.size(), 1u);
    EXPECT_EQ(sink.markers[0]->Name, QString(100, QLatin1Char('&'))); // no entity: kept as written
    const double growth = TimeGrowth(16 << 10, gpx, [](const QByteArray &Data) {
        MemorySink layer;
        ParseGPX(Data, layer);
    });
    EXPECT_LT(growth, LinearGrowthLimit);
}

TEST(HostileInput, AnUnclosedTagInALargeDocumentIsReadInLinearTime)
{
    // Nothing after the last "<" ends a tag, so every chunk boundary after it lies at the
    // end of the document. Chunks of 64 bytes make even a small document thousands of
    // chunks long; read on this thread alone, they are found as on two.
    auto osm = [](std::size_t Size) { return "<osm><node id='1' lat='1' lon='2'/><" + QByteArray(qsizetype(Size), 'x'); };
    const TChunking tinyChunks{64, false};
    const double growth = TimeGrowth(64 << 10, osm, [&tinyChunks](const QByteArray &Data) {
        MemorySink layer;
        ParseOSM(Data, layer, tinyChunks);
    });
    EXPECT_LT(growth, LinearGrowthLimit);
}

// The 64-bit finaliser of MurmurHash3 and its inverse: it is a bijection that anyone can
// run backwards.
std::uint64_t MixFinaliser(std::uint64_t H)
{
    H ^= H >> 33;
    H *= 0xff51afd7ed558ccdULL;
    H ^= H >> 33;
    H *= 0xc4ceb9fe1a85ec53ULL;
    H ^= H >> 33;
    return H;
}

std::uint64_t InverseOfMultiplication(std::uint64_t Odd)
{
    std::uint64_t inverse = Odd; // each step of Newton's iteration doubles the correct low bits
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - Odd * inverse;
    return inverse;
}

std::uint64_t UnmixFinaliser(std::uint64_t H)
{
    H ^= H >> 33;
    H *= InverseOfMultiplication(0xc4ceb9fe1a85ec53ULL);
    H ^= H >> 33;
    H *= InverseOfMultiplication(0xff51afd7ed558ccdULL);
    H ^= H >> 33;
    return H;
}

// Ids of distinct buckets (eight ids each) whose bucket keys mix to values with 40 low zero
// bits: under the bare finaliser they all want the first slot of any table of up to 2^40
// buckets.
std::vector<std::int64_t> CollidingIds(std::size_t Count)
{
    constexpr std::int64_t KeyLimit = std::int64_t{1} << 60; // keys of ids that fit 64 bits
    std::vector<std::int64_t> ids;
    for (std::uint64_t i = 1; ids.size() < Count; ++i) {
        const auto key = static_cast<std::int64_t>(UnmixFinaliser(i << 40));
        if (key >= -KeyLimit && key < KeyLimit)
            ids.push_back(key * 8);
    }
    return ids;
}

TEST(HostileInput, NodeIdsChosenToCollideUnderAPublicHashStillInsertInLinearTime)
{
    for (const std::int64_t id : CollidingIds(100))
        ASSERT_EQ(MixFinaliser(static_cast<std::uint64_t>(id >> 3)) & ((std::uint64_t{1} << 40) - 1), 0u) << id;
    bool allInserted = true;
    const double growth = TimeGrowth(1000, CollidingIds, [&allInserted](const std::vector<std::int64_t> &Ids) {
        TNodeTable table(0);
        for (const std::int64_t id : Ids)
            allInserted &= table.Insert(id, {1, 2});
    });
    EXPECT_TRUE(allInserted);
    EXPECT_LT(growth, LinearGrowthLimit);
}

QByteArray Repeated(const char *Text, std::size_t Count)
{
    return QByteArray(Text).repeated(static_cast<qsizetype>(Count));
}

constexpr std::size_t AMillion = 1'000'000;

// Readers that recursed per level would overflow the stack long before a million levels.
TEST(HostileInput, AMillionLevelsOfNestingCostNoStack)
{
    const struct {
        const char *What;
        void (*Parse)(const QByteArray &, TVectorSink &);
        QByteArray Document;
        std::size_t Markers;
    } cases[] = {
        {"KML folders", ParseKML,
         "<kml>" + Repeated("<Folder>", AMillion) + "<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>"
             + Repeated("</Folder>", AMillion) + "</kml>",
         1},
        {"KML elements left open", ParseKML,
         "<kml><Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>" + Repeated("<a>", AMillion), 1},
        {"TCX elements", ParseTCX, Repeated("<x>", AMillion) + "<CoursePoint><Position><LatitudeDegrees>1"
                                       "</LatitudeDegrees><LongitudeDegrees>2</LongitudeDegrees></Position></CoursePoint>"
                                       + Repeated("</x>", AMillion),
         1},
        {"GeoJSON arrays in a property", ParseGeoJSON,
         R"({"type":"Feature","geometry":{"type":"Point","coordinates":[1,2]},"properties":{"a":)" + Repeated("[", AMillion)
             + Repeated("]", AMillion) + "}}",
         1},
        {"GeoJSON arrays in coordinates", ParseGeoJSON,
         R"({"type":"MultiPoint","coordinates":[[1,2],)" + Repeated("[", AMillion) + Repeated("]", AMillion) + "]}", 1},
        {"GeoJSON objects", ParseGeoJSON,
         R"({"type":"Point","coordinates":[1,2],"x":)" + Repeated(R"({"a":)", AMillion) + "1" + Repeated("}", AMillion) + "}",
         1},
    };
    for (const auto &c : cases) {
        MemorySink sink;
        MessageCapture messages; // the open elements are a document cut short
        c.Parse(c.Document, sink);
        EXPECT_EQ(sink.markers.size(), c.Markers) << c.What;
    }
}

TEST(HostileInput, GeometriesNestedBeyondAnyRealFileAreRefused)
{
    const QByteArray collection = R"({"type":"GeometryCollection","geometries":[)";
    MemorySink sink;
    try {
        ParseGeoJSON(Repeated(collection, AMillion) + Repeated("]}", AMillion), sink);
        ADD_FAILURE() << "no error";
    } catch (const EKxError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The GeoJSON file nests its objects too deep to be read."));
    }
    ParseGeoJSON(Repeated(collection, 100) + R"({"type":"Point","coordinates":[1,2]})" + Repeated("]}", 100), sink);
    EXPECT_EQ(sink.markers.size(), 1u);
}

TEST(HostileInput, KmlThatCostsWorkPerElementStillReadsInLinearTime)
{
    const struct {
        const char *What;
        QByteArray (*Make)(std::size_t);
    } cases[] = {
        // Each closing tag matching no open element could be looked for through all of them.
        {"stray closing tags under deep nesting",
         [](std::size_t N) { return "<kml>" + Repeated("<a>", N) + Repeated("</b>", N) + "</kml>"; }},
        // Each name could be given again to every marker made so far.
        {"a name after each of many points",
         [](std::size_t N) { return "<kml><Placemark>" + Repeated("<MultiGeometry><Point><coordinates>1,2</coordinates>"
                                    "</Point></MultiGeometry><name>n</name>", N) + "</Placemark></kml>"; }},
        // Each text could be searched to the end for the end of a comment or CDATA.
        {"unclosed comments and CDATA in texts",
         [](std::size_t N) { return "<kml><Placemark>" + Repeated("<name>a<![CDATA[b]]><!--c--></name>", N)
                                    + "<name><![CDATA[" + Repeated("x", N) + "</kml>"; }},
    };
    for (const auto &c : cases) {
        const double growth = TimeGrowth(4 << 10, c.Make, [](const QByteArray &Data) {
            MemorySink layer;
            MessageCapture quiet;
            ParseKML(Data, layer);
        });
        EXPECT_LT(growth, LinearGrowthLimit) << c.What;
    }
}

TEST(HostileInput, FitLengthsBeyondTheBytesLeftReadNothingFromThere)
{
    FitTestFile fit;
    fit.Define(0, 20, {{0, 255, 0}, {1, 255, 0}, {2, 255, 0}}, false, {255, 255}); // 1275 bytes a message
    fit.Data(0, QByteArray(10, 'x'));
    QByteArray file = fit.File();
    file.replace(4, 4, FitTestFile::Le32(0xFFFFFFF0)); // and the header claims 4 GB of data
    MemorySink sink;
    ParseFIT(file, sink);
    EXPECT_TRUE(sink.vectors.empty());
    EXPECT_TRUE(sink.Told().contains(QStringLiteral("ends early")));
}

} // namespace
