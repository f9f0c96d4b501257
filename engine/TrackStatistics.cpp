#include "TrackStatistics.h"

#include "HugePages.h"
#include "MapGeometry.h"
#include "MapVectorLayer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {
constexpr double SecondsPerDay = 86400;
constexpr double EarthRadiusKm = 6371;

// GeoDistanceKm's haversine in double precision, the same within the rounding of its
// floats. Steps between fixes are tiny, and there a few terms of the sine's and the arc
// sine's series are exact to the last bit a double holds: four calls of the maths
// library per step cost more than all the rest of the statistics.
double HalfAngleSine(double Angle)
{
    const double x = Angle / 2;
    if (std::abs(x) > 0.005)
        return std::sin(x);
    const double x2 = x * x;
    return x * (1 - x2 * (1.0 / 6) * (1 - x2 * (1.0 / 20)));
}

double StepKm(float Lon1, float Lat1, double CosLat1, float Lon2, float Lat2, double CosLat2)
{
    const double sinLat = HalfAngleSine((static_cast<double>(Lat2) - Lat1) * DegToRad);
    const double sinLon = HalfAngleSine((static_cast<double>(Lon2) - Lon1) * DegToRad);
    const double h = std::min(1.0, sinLat * sinLat + CosLat1 * CosLat2 * sinLon * sinLon);
    if (h > 0.005 * 0.005)
        return 2 * std::asin(std::sqrt(h)) * EarthRadiusKm;
    return 2 * std::sqrt(h) * (1 + h * (1.0 / 6) * (1 + h * (9.0 / 20))) * EarthRadiusKm;
}

// Ascent and descent with hysteresis: a turn counts only once the elevation has gone
// HysteresisMetres back from the highest (or lowest) point reached, so noise of a flat
// stretch adds nothing, and a climb is counted whole from the valley to the top.
class TClimb {
public:
    explicit TClimb(double Hysteresis) : FHysteresis(Hysteresis) {}

    void Add(double Ele)
    {
        if (FCount++ == 0) {
            FLow = FHigh = Ele;
            return;
        }
        switch (FDirection) {
        case 0:
            FLow = std::min(FLow, Ele);
            FHigh = std::max(FHigh, Ele);
            if (Ele - FLow >= FHysteresis) {
                Turn(+1, FLow, Ele);
            } else if (FHigh - Ele >= FHysteresis) {
                Turn(-1, FHigh, Ele);
            }
            break;
        case +1:
            if (Ele > FExtreme) {
                FExtreme = Ele;
            } else if (FExtreme - Ele >= FHysteresis) {
                FAscent += FExtreme - FTurn;
                Turn(-1, FExtreme, Ele);
            }
            break;
        default:
            if (Ele < FExtreme) {
                FExtreme = Ele;
            } else if (Ele - FExtreme >= FHysteresis) {
                FDescent += FTurn - FExtreme;
                Turn(+1, FExtreme, Ele);
            }
        }
    }

    bool Known() const { return FCount >= 2; }
    // The leg under way counts too: it has gone at least the hysteresis already.
    double Ascent() const { return FAscent + (FDirection > 0 ? FExtreme - FTurn : 0); }
    double Descent() const { return FDescent + (FDirection < 0 ? FTurn - FExtreme : 0); }

private:
    void Turn(int Direction, double From, double To)
    {
        FDirection = Direction;
        FTurn = From;
        FExtreme = To;
    }

    double FHysteresis;
    std::size_t FCount = 0;
    int FDirection = 0; // 0 while no leg has gone the hysteresis yet
    double FLow = 0, FHigh = 0; // before the first leg
    double FTurn = 0;    // where the leg under way began
    double FExtreme = 0; // the furthest the leg under way has gone
    double FAscent = 0, FDescent = 0;
};

// The highest median of MaxSpeedWindow consecutive speeds; a track with fewer has one
// window of all of them (the upper median of an even count).
class TMaxSpeed {
public:
    void Add(float Kmh)
    {
        FWindow[FNext] = Kmh;
        FNext = FNext + 1 == MaxSpeedWindow ? 0 : FNext + 1;
        if (++FCount >= MaxSpeedWindow)
            FBest = std::max(FBest, Median(MaxSpeedWindow));
    }
    std::optional<double> Result() const
    {
        if (FCount == 0)
            return std::nullopt;
        return FCount >= MaxSpeedWindow ? FBest : Median(static_cast<int>(FCount));
    }

private:
    float Median(int Count) const
    {
        if (Count == MaxSpeedWindow)
            return MedianOfFive(FWindow[0], FWindow[1], FWindow[2], FWindow[3], FWindow[4]);
        std::array<float, MaxSpeedWindow> sorted = FWindow;
        std::sort(sorted.begin(), sorted.begin() + Count);
        return sorted[static_cast<std::size_t>(Count / 2)];
    }
    // Without a branch: it runs for every moving segment, whose speeds no predictor guesses.
    // The larger of the two pairs' smaller values and the smaller of their larger ones are
    // the second and third of the four; the median is the middle of them and the fifth.
    static float MedianOfFive(float A, float B, float C, float D, float E)
    {
        const float second = std::max(std::min(A, B), std::min(C, D));
        const float third = std::min(std::max(A, B), std::max(C, D));
        return std::max(std::min(E, second), std::min(std::max(E, second), third));
    }

    std::array<float, MaxSpeedWindow> FWindow{};
    std::size_t FNext = 0;
    std::size_t FCount = 0;
    float FBest = 0;
};

void IncludeInExtents(TRectF &Extents, float Lon, float Lat)
{
    if (!std::isfinite(Lon) || !std::isfinite(Lat))
        return;
    if (IsNoExtents(Extents)) {
        Extents = {Lon, Lat, Lon, Lat};
        return;
    }
    Extents.Left = std::min(Extents.Left, Lon);
    Extents.Right = std::max(Extents.Right, Lon);
    Extents.Bottom = std::min(Extents.Bottom, Lat);
    Extents.Top = std::max(Extents.Top, Lat);
}

void IncludeInExtents(TRectF &Extents, const TRectF &Other)
{
    if (IsNoExtents(Other))
        return;
    IncludeInExtents(Extents, Other.Left, Other.Bottom);
    IncludeInExtents(Extents, Other.Right, Other.Top);
}

// One track's figures, point by point.
class TTrackWalk {
public:
    TTrackWalk(const TTrackStatisticsOptions &Options, std::size_t FirstPoint)
        : FPauseSeconds(Options.PauseSeconds), FClimb(Options.HysteresisMetres)
    {
        FResult.FirstPoint = FirstPoint;
    }

    // StepKm: the distance from the point before, by the layer's distance rule.
    void Add(const TStatisticsPoint &Point, double StepKm)
    {
        ++FResult.Points;
        FResult.DistanceKm += StepKm;
        if (std::isfinite(Point.Lon) && std::isfinite(Point.Lat)) {
            FWest = std::min(FWest, Point.Lon);
            FEast = std::max(FEast, Point.Lon);
            FSouth = std::min(FSouth, Point.Lat);
            FNorth = std::max(FNorth, Point.Lat);
        }
        FSinceTimedKm += StepKm;
        if (Point.Time != 0 && std::isfinite(Point.Time))
            AddTime(Point.Time);
        if (Point.Ele != 0 && std::isfinite(Point.Ele)) {
            FClimb.Add(Point.Ele);
            FLowest = std::min(FLowest, static_cast<double>(Point.Ele));
            FHighest = std::max(FHighest, static_cast<double>(Point.Ele));
        }
    }

    TTrackStatistics Finish()
    {
        if (FWest <= FEast)
            FResult.Extents = {FWest, FNorth, FEast, FSouth};
        if (FTimed >= 1) {
            FResult.StartTime = FEarliest;
            FResult.EndTime = FLatest;
        }
        if (FTimed >= 2) {
            FResult.DurationS = (FLatest - FEarliest) * SecondsPerDay;
            FResult.MovingS = FMovingS;
            if (FMovingS > 0)
                FResult.AvgSpeedKmh = FResult.MovingKm / (FMovingS / 3600);
            // Short bursts in a slow or noisy track stay below the windows' medians, but
            // the average was held too: the maximum is never below it.
            FResult.MaxSpeedKmh = FMaxSpeed.Result();
            if (FResult.MaxSpeedKmh && FResult.AvgSpeedKmh)
                FResult.MaxSpeedKmh = std::max(*FResult.MaxSpeedKmh, *FResult.AvgSpeedKmh);
        }
        if (FClimb.Known()) {
            FResult.AscentM = FClimb.Ascent();
            FResult.DescentM = FClimb.Descent();
        }
        if (FHighest >= FLowest) {
            FResult.MinEleM = FLowest;
            FResult.MaxEleM = FHighest;
        }
        return FResult;
    }

private:
    // A segment runs from one timed point to the next; points without a time between them
    // add their distance to it.
    void AddTime(double Time)
    {
        FEarliest = FTimed == 0 ? Time : std::min(FEarliest, Time);
        FLatest = FTimed == 0 ? Time : std::max(FLatest, Time);
        ++FTimed;
        if (FTimed > 1) {
            const double seconds = (Time - FLastTime) * SecondsPerDay;
            if (seconds == 0)
                return; // the same second again: the segment goes on to the next time
            // Faster than MovingMinKmh, without a division for every segment.
            if (seconds > 0 && seconds < FPauseSeconds && FSinceTimedKm * 3600 > MovingMinKmh * seconds) {
                // Only while moving: the slow segments of a pause would hide a burst.
                FMaxSpeed.Add(static_cast<float>(FSinceTimedKm * 3600 / seconds));
                FMovingS += seconds;
                FResult.MovingKm += FSinceTimedKm;
            }
        }
        FLastTime = Time;
        FSinceTimedKm = 0;
    }

    double FPauseSeconds;
    TTrackStatistics FResult;
    TClimb FClimb;
    TMaxSpeed FMaxSpeed;
    std::size_t FTimed = 0;
    double FEarliest = 0, FLatest = 0, FLastTime = 0;
    double FSinceTimedKm = 0;
    double FMovingS = 0;
    double FLowest = HUGE_VAL, FHighest = -HUGE_VAL;
    float FWest = HUGE_VALF, FEast = -HUGE_VALF, FSouth = HUGE_VALF, FNorth = -HUGE_VALF;
};

template <typename T>
void AddKnown(std::optional<T> &Sum, const std::optional<T> &Value)
{
    if (Value)
        Sum = Sum.value_or(0) + *Value;
}

template <typename T, typename Pick>
void PickKnown(std::optional<T> &Kept, const std::optional<T> &Value, Pick Better)
{
    if (Value && (!Kept || Better(*Value, *Kept)))
        Kept = Value;
}

// The layer as a whole: sums of what adds up (its duration too: the time between a
// logger's tracks, nights or months, is no part of it), the extremes of the rest.
TTrackStatistics LayerTotals(const std::vector<TTrackStatistics> &Tracks, double DistanceKm)
{
    TTrackStatistics layer;
    layer.DistanceKm = DistanceKm;
    for (const TTrackStatistics &track : Tracks) {
        layer.Points += track.Points;
        layer.MovingKm += track.MovingKm;
        PickKnown(layer.StartTime, track.StartTime, std::less<>());
        PickKnown(layer.EndTime, track.EndTime, std::greater<>());
        AddKnown(layer.DurationS, track.DurationS);
        AddKnown(layer.MovingS, track.MovingS);
        PickKnown(layer.MaxSpeedKmh, track.MaxSpeedKmh, std::greater<>());
        AddKnown(layer.AscentM, track.AscentM);
        AddKnown(layer.DescentM, track.DescentM);
        PickKnown(layer.MinEleM, track.MinEleM, std::less<>());
        PickKnown(layer.MaxEleM, track.MaxEleM, std::greater<>());
        IncludeInExtents(layer.Extents, track.Extents);
    }
    if (layer.MovingS && *layer.MovingS > 0)
        layer.AvgSpeedKmh = layer.MovingKm / (*layer.MovingS / 3600);
    return layer;
}

void AppendField(std::string &Text, const char *Name, const std::optional<double> &Value, int Decimals)
{
    if (!Text.empty())
        Text += ' ';
    Text += Name;
    Text += '=';
    if (!Value || !std::isfinite(*Value)) {
        Text += '-';
        return;
    }
    // Not printf: the program's locale may write a decimal comma.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, *Value, std::chars_format::fixed, Decimals);
    Text.append(buffer, written.ptr);
}
} // namespace

std::vector<TStatisticsPoint> StatisticsPoints(const std::vector<std::unique_ptr<TMapVectorRecord>> &Points)
{
    std::vector<TStatisticsPoint> copy;
    copy.reserve(Points.size());
    // Fresh memory: written once, it is touched a huge page at a time.
    AdviseHugePages(copy.data(), Points.size() * sizeof(TStatisticsPoint));
    for (const auto &point : Points) {
        const TMapVectorRecord &p = *point;
        copy.push_back({p.Time, p.LonLat.X, p.LonLat.Y, p.Ele, p.EndOfTrack});
    }
    return copy;
}

TLayerStatistics ComputeStatistics(std::span<const TStatisticsPoint> Points, const TTrackStatisticsOptions &Options)
{
    TLayerStatistics result;
    double layerKm = 0;
    // The distance rule of TrackDistanceKm: nothing across a track's end, nor from a point
    // at longitude or latitude 0.
    TStatisticsPoint previous;
    double previousCos = 1;
    std::optional<TTrackWalk> walk;
    for (std::size_t i = 0; i < Points.size(); ++i) {
        const TStatisticsPoint &point = Points[i];
        if (!walk)
            walk.emplace(Options, i);
        const double cosLat = GeoCosLat(point.Lat);
        double km = 0;
        if (previous.Lon != 0 && previous.Lat != 0)
            km = StepKm(previous.Lon, previous.Lat, previousCos, point.Lon, point.Lat, cosLat);
        layerKm += km;
        walk->Add(point, km);
        previous = point.EndOfTrack ? TStatisticsPoint{} : point;
        previousCos = cosLat;
        if (point.EndOfTrack) {
            result.Tracks.push_back(walk->Finish());
            walk.reset();
        }
    }
    if (walk)
        result.Tracks.push_back(walk->Finish());
    result.Layer = LayerTotals(result.Tracks, layerKm);
    return result;
}

TLayerStatistics ComputeStatistics(const TMapVectorLayer &Layer, const TTrackStatisticsOptions &Options)
{
    const std::vector<TStatisticsPoint> points = StatisticsPoints(Layer.MapVectors);
    return ComputeStatistics(points, Options);
}

std::string StatisticsFields(const TTrackStatistics &Statistics)
{
    std::string text = "points=" + std::to_string(Statistics.Points);
    AppendField(text, "distance_m", Statistics.DistanceKm * 1000, 1);
    AppendField(text, "duration_s", Statistics.DurationS, 0);
    AppendField(text, "moving_s", Statistics.MovingS, 0);
    AppendField(text, "avg_speed_kmh", Statistics.AvgSpeedKmh, 2);
    AppendField(text, "max_speed_kmh", Statistics.MaxSpeedKmh, 2);
    AppendField(text, "ascent_m", Statistics.AscentM, 1);
    AppendField(text, "descent_m", Statistics.DescentM, 1);
    AppendField(text, "min_ele_m", Statistics.MinEleM, 1);
    AppendField(text, "max_ele_m", Statistics.MaxEleM, 1);
    return text;
}
