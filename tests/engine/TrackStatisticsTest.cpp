#include "TrackStatistics.h"

#include "LayerStatisticsCache.h"
#include "MapVectorLayer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double Day0 = 45000;                // some day in 2023
constexpr double MetresPerDegree = 111194.93; // 6371 km * pi / 180
constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();

// A point given by metres north of 45 N on the meridian 10 E (or by its own longitude),
// seconds after the start (none: no time) and elevation (0: none).
struct TSketch {
    TSketch(double N, std::optional<double> S, float E = 0, bool Ends = false, std::optional<float> L = std::nullopt)
        : North(N), Seconds(S), Ele(E), End(Ends), Lon(L)
    {
    }
    double North = 0;
    std::optional<double> Seconds;
    float Ele = 0;
    bool End = false;
    std::optional<float> Lon;
};

std::vector<TStatisticsPoint> Points(const std::vector<TSketch> &Sketches)
{
    std::vector<TStatisticsPoint> points;
    for (const TSketch &s : Sketches) {
        TStatisticsPoint p;
        p.Lon = s.Lon.value_or(10.0f);
        p.Lat = static_cast<float>(45.0 + s.North / MetresPerDegree);
        p.Time = s.Seconds ? Day0 + *s.Seconds / 86400 : 0;
        p.Ele = s.Ele;
        p.EndOfTrack = s.End;
        points.push_back(p);
    }
    return points;
}

// Every `Step` metres north every `Seconds` seconds.
std::vector<TSketch> Walk(int Count, double Step, double Seconds, float Ele = 0)
{
    std::vector<TSketch> sketches;
    for (int i = 0; i < Count; ++i)
        sketches.push_back({i * Step, i * Seconds, Ele});
    return sketches;
}

struct TExpected {
    double DistanceM, DurationS, MovingS, AvgKmh, MaxKmh, AscentM, DescentM, MinEle, MaxEle;
};

void ExpectValue(const char *Name, const std::optional<double> &Value, double Expected)
{
    if (std::isnan(Expected)) {
        EXPECT_FALSE(Value.has_value()) << Name << " should be unknown, is " << *Value;
        return;
    }
    ASSERT_TRUE(Value.has_value()) << Name << " should be " << Expected;
    EXPECT_NEAR(*Value, Expected, std::max(0.05, std::abs(Expected) * 0.003)) << Name;
}

void ExpectFigures(const TTrackStatistics &s, const TExpected &e)
{
    ExpectValue("distance", s.DistanceKm * 1000, e.DistanceM);
    ExpectValue("duration", s.DurationS, e.DurationS);
    ExpectValue("moving", s.MovingS, e.MovingS);
    ExpectValue("average speed", s.AvgSpeedKmh, e.AvgKmh);
    ExpectValue("maximum speed", s.MaxSpeedKmh, e.MaxKmh);
    ExpectValue("ascent", s.AscentM, e.AscentM);
    ExpectValue("descent", s.DescentM, e.DescentM);
    ExpectValue("lowest", s.MinEleM, e.MinEle);
    ExpectValue("highest", s.MaxEleM, e.MaxEle);
}

struct TCase {
    const char *Name;
    std::vector<TSketch> Sketches;
    TExpected Expected;
};

std::vector<TCase> Cases()
{
    std::vector<TCase> cases;
    // 100 m every 18 s is 20 km/h.
    cases.push_back({"steady walk", Walk(11, 100, 18, 300), {1000, 180, 180, 20, 20, 0, 0, 300, 300}});

    // A pause of 120 s (longer than the threshold) after moving on, and a minute of standing
    // in one place at 10 s a fix (slower than 1 km/h): neither is moving time.
    std::vector<TSketch> pause = Walk(6, 100, 18);
    pause.push_back({600, 210});                              // 100 m in 120 s: a pause
    for (int i = 1; i <= 6; ++i)
        pause.push_back({600, 210 + 10.0 * i});               // standing
    pause.push_back({700, 288});                              // 100 m in 18 s
    cases.push_back({"pauses", pause, {700, 288, 108, 20, 20, Unknown, Unknown, Unknown, Unknown}});

    // One fix 800 m off the line: two segments at 160 km/h, the rest at 20 km/h. The spike
    // adds to the distance, and so to the average, which the maximum is never below.
    std::vector<TSketch> spike = Walk(41, 100, 18);
    spike[20].Lon = 10.0f + static_cast<float>(800 / (MetresPerDegree * std::cos(45 * M_PI / 180)));
    const double spikeDistance = 3800 + 2 * std::hypot(800.0, 100.0);
    const double spikeAverage = spikeDistance / 720 * 3.6;
    cases.push_back({"a GPS spike", spike,
                     {spikeDistance, 720, 720, spikeAverage, spikeAverage, Unknown, Unknown, Unknown, Unknown}});

    // One segment of 24 km/h in a walk of 4 km/h is no record; the average, which counts
    // it, is the maximum then. The pause at the end adds to neither.
    std::vector<TSketch> burst = Walk(12, 20, 18); // 4 km/h
    burst[6].North += 100;                         // 120 m in 18 s
    for (std::size_t i = 7; i < burst.size(); ++i)
        burst[i].North += 100;
    burst.push_back({320, 198 + 120.0});
    const double burstAverage = 320.0 / 198 * 3.6;
    cases.push_back({"a burst", burst, {320, 318, 198, burstAverage, burstAverage, Unknown, Unknown, Unknown, Unknown}});

    // Noise of a flat stretch stays within the hysteresis.
    std::vector<TSketch> flat = Walk(8, 100, 18);
    const float noise[8] = {100, 103, 99, 102, 100, 103, 101, 100};
    for (int i = 0; i < 8; ++i)
        flat[static_cast<std::size_t>(i)].Ele = noise[i];
    cases.push_back({"flat noise", flat, {700, 126, 126, 20, 20, 0, 0, 99, 103}});

    // 100 -> 120 climbs 20 (the dip to 108 is noise), down to 90, up the last 5 m.
    std::vector<TSketch> hills = Walk(6, 100, 18);
    const float heights[6] = {100, 110, 108, 120, 90, 95};
    for (int i = 0; i < 6; ++i)
        hills[static_cast<std::size_t>(i)].Ele = heights[i];
    cases.push_back({"hills", hills, {500, 90, 90, 20, 20, 25, 30, 90, 120}});

    std::vector<TSketch> untimed = Walk(4, 100, 0, 250);
    for (TSketch &s : untimed)
        s.Seconds.reset();
    cases.push_back({"no times", untimed, {300, Unknown, Unknown, Unknown, Unknown, 0, 0, 250, 250}});

    cases.push_back({"no elevations", Walk(3, 100, 18),
                     {200, 36, 36, 20, 20, Unknown, Unknown, Unknown, Unknown}});

    cases.push_back({"a single point", {{0, 0.0, 420}}, {0, Unknown, Unknown, Unknown, Unknown, Unknown, Unknown, 420, 420}});

    // Across the antimeridian: 0.02 degrees of longitude, not the way round the earth.
    const double across = 0.02 * MetresPerDegree * std::cos(45 * M_PI / 180);
    cases.push_back({"across the antimeridian",
                     {{0, 0.0, 0, false, 179.99f}, {0, 30.0, 0, false, -179.99f}},
                     {across, 30, 30, across / 30 * 3.6, across / 30 * 3.6, Unknown, Unknown, Unknown, Unknown}});

    // A whole minute between two fixes is a pause already: no moving time, no speeds.
    cases.push_back({"a pause only", {{0, 0.0}, {100, 60.0}}, {100, 60, 0, Unknown, Unknown, Unknown, Unknown, Unknown, Unknown}});
    return cases;
}

TEST(TrackStatistics, HandComputedTracks)
{
    for (const TCase &c : Cases()) {
        SCOPED_TRACE(c.Name);
        const std::vector<TStatisticsPoint> points = Points(c.Sketches);
        const TLayerStatistics s = ComputeStatistics(points, {});
        ASSERT_EQ(s.Tracks.size(), 1u);
        EXPECT_EQ(s.Tracks[0].Points, c.Sketches.size());
        ExpectFigures(s.Tracks[0], c.Expected);
        ExpectFigures(s.Layer, c.Expected);
    }
}

// The settings move the lines: a longer pause threshold takes the pause in, a smaller
// hysteresis counts the noise.
TEST(TrackStatistics, OptionsChangeTheFigures)
{
    std::vector<TSketch> sketches = Walk(6, 100, 18);
    sketches.push_back({600, 210});
    const float heights[7] = {100, 103, 100, 103, 100, 103, 100};
    for (int i = 0; i < 7; ++i)
        sketches[static_cast<std::size_t>(i)].Ele = heights[i];
    const std::vector<TStatisticsPoint> points = Points(sketches);
    const TTrackStatistics standard = ComputeStatistics(points, {}).Layer;
    EXPECT_NEAR(*standard.MovingS, 90, 0.01);
    EXPECT_NEAR(*standard.AscentM, 0, 0.01);
    const TTrackStatistics other = ComputeStatistics(points, {180, 2}).Layer;
    EXPECT_NEAR(*other.MovingS, 210, 0.01);
    EXPECT_NEAR(*other.AscentM, 9, 0.01);
    EXPECT_NEAR(*other.DescentM, 9, 0.01);
}

// Tracks are counted apart; the layer sums what adds up and keeps the extremes; no
// distance is counted across a track's end.
TEST(TrackStatistics, LayerOfSeveralTracks)
{
    std::vector<TSketch> sketches = Walk(3, 100, 18, 200);
    sketches.back().End = true;
    for (TSketch s : Walk(3, 100, 18)) {
        s.North += 5000;
        *s.Seconds += 3600;
        s.Ele = 0;
        sketches.push_back(s);
    }
    sketches[4].Ele = 150; // one elevation: lowest and highest, no ascent
    const std::vector<TStatisticsPoint> points = Points(sketches);
    const TLayerStatistics s = ComputeStatistics(points, {});
    ASSERT_EQ(s.Tracks.size(), 2u);
    EXPECT_EQ(s.Tracks[1].FirstPoint, 3u);
    EXPECT_EQ(s.Layer.Points, 6u);
    EXPECT_DOUBLE_EQ(*s.Layer.StartTime, Day0);
    EXPECT_DOUBLE_EQ(*s.Layer.EndTime, Day0 + 3636.0 / 86400);
    EXPECT_NEAR(s.Layer.DistanceKm, 0.4, 0.001);
    EXPECT_NEAR(*s.Layer.DurationS, 72, 0.01); // the hour between the tracks is no part of it
    EXPECT_NEAR(*s.Layer.MovingS, 72, 0.01);
    EXPECT_NEAR(*s.Layer.AvgSpeedKmh, 20, 0.05);
    EXPECT_NEAR(*s.Layer.AscentM, 0, 0.01);
    EXPECT_FALSE(s.Tracks[1].AscentM.has_value());
    EXPECT_NEAR(*s.Layer.MinEleM, 150, 0.01);
    EXPECT_NEAR(*s.Layer.MaxEleM, 200, 0.01);
    EXPECT_NEAR(s.Tracks[1].Extents.Bottom, 45 + 5000 / MetresPerDegree, 1e-5);
}

// The distance is the layer's own rule, a point at longitude 0 included, within the
// rounding of its single precision.
TEST(TrackStatistics, DistanceIsTheLayersRule)
{
    TMapVectorLayer layer(nullptr, QStringLiteral("t"));
    layer.AddVector(0.0f, 45.0f, false);
    layer.AddVector(0.01f, 45.01f, false);
    layer.AddVector(0.02f, 45.0f, true);
    layer.AddVector(0.5f, 45.5f, false);
    layer.AddVector(0.6f, 45.4f, false);
    const TLayerStatistics s = ComputeStatistics(layer, {});
    EXPECT_NEAR(s.Layer.DistanceKm, layer.TrackDistanceKm(), 1e-6 * s.Layer.DistanceKm);
    EXPECT_EQ(s.Tracks.size(), 2u);
}

TEST(TrackStatistics, FieldsForScripts)
{
    TTrackStatistics known;
    known.Points = 11;
    known.DistanceKm = 1.23456;
    known.DurationS = 180.4;
    known.MovingS = 179.6;
    known.AvgSpeedKmh = 20.004;
    known.MaxSpeedKmh = 31.255;
    known.AscentM = 0;
    known.DescentM = 12.25;
    known.MinEleM = -3.5;
    known.MaxEleM = 1234.56;
    EXPECT_EQ(StatisticsFields(known),
              "points=11 distance_m=1234.6 duration_s=180 moving_s=180 avg_speed_kmh=20.00 max_speed_kmh=31.25 "
              "ascent_m=0.0 descent_m=12.2 min_ele_m=-3.5 max_ele_m=1234.6");
    EXPECT_EQ(StatisticsFields(TTrackStatistics{}),
              "points=0 distance_m=0.0 duration_s=- moving_s=- avg_speed_kmh=- max_speed_kmh=- ascent_m=- "
              "descent_m=- min_ele_m=- max_ele_m=-");
}

void Fill(TMapVectorLayer &Layer, int Count)
{
    for (int i = 0; i < Count; ++i) {
        TMapVectorRecord &p = Layer.NewVector(10.0f, 45.0f + 0.001f * static_cast<float>(i), false);
        p.Time = Day0 + i * 18.0 / 86400;
    }
}

// Asked again without a change, the figures are those computed before.
TEST(LayerStatisticsCache, ComputesOncePerEdit)
{
    TLayerStatisticsCache cache;
    TMapVectorLayer layer(nullptr, QStringLiteral("t"));
    Fill(layer, 20);
    const auto first = cache.Statistics(layer);
    ASSERT_TRUE(first.Current);
    EXPECT_EQ(first.Statistics->Layer.Points, 20u);
    layer.SelectAllMarkers(); // selection is no edit
    layer.SetTrackVisible(0, false);
    EXPECT_EQ(cache.Statistics(layer).Statistics, first.Statistics);
    layer.AddVector(10.0f, 46.0f, false);
    const auto second = cache.Statistics(layer);
    EXPECT_NE(second.Statistics, first.Statistics);
    EXPECT_EQ(second.Statistics->Layer.Points, 21u);
    cache.SetOptions({30, 5});
    EXPECT_NE(cache.Statistics(layer).Statistics, second.Statistics);
}

// A large layer is measured on the cache's thread from a copy: the layer may change or go
// meanwhile, and the figures that arrive are those of the copy.
TEST(LayerStatisticsCache, LargeLayersOnAThread)
{
    TLayerStatisticsCache cache(10);
    std::vector<std::uint64_t> ready;
    QObject::connect(&cache, &TLayerStatisticsCache::Ready, [&ready](std::uint64_t s) { ready.push_back(s); });
    auto layer = std::make_unique<TMapVectorLayer>(nullptr, QStringLiteral("t"));
    Fill(*layer, 50);
    const auto asked = cache.Statistics(*layer);
    EXPECT_FALSE(asked.Current);
    EXPECT_EQ(asked.Statistics, nullptr);
    Fill(*layer, 5); // the copy is measured, not the layer
    auto waitReady = [&ready](std::size_t Count) {
        QElapsedTimer waited;
        waited.start();
        while (ready.size() < Count && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return ready.size();
    };
    ASSERT_EQ(waitReady(1), 1u);
    EXPECT_EQ(ready[0], layer->Serial());
    // The figures of the copy until those of the layer as it is now arrive.
    const auto arrived = cache.Statistics(*layer);
    EXPECT_FALSE(arrived.Current);
    ASSERT_NE(arrived.Statistics, nullptr);
    EXPECT_EQ(arrived.Statistics->Layer.Points, 50u);
    ASSERT_EQ(waitReady(2), 2u);
    const auto now = cache.Statistics(*layer);
    EXPECT_TRUE(now.Current);
    EXPECT_EQ(now.Statistics->Layer.Points, 55u);
    // A computation under way when the cache goes is waited for.
    layer->AddVector(10.0f, 46.0f, false);
    EXPECT_FALSE(cache.Statistics(*layer).Current);
}

} // namespace
