/*
 * Derives the profile chart's values for track points. TProfileWalk accumulates distance and a
 * windowed speed as points arrive in layer order. ProfileValuesAt rebuilds one point's speed by
 * looking back along its track. Both measure steps with StepKm.
 */
#include "TrackProfileSeries.h"

#include "MapGeometry.h"
#include "MapVectorLayer.h"

#include <cmath>

namespace {
constexpr double HoursPerDay = 24;

std::optional<double> Speed(double Km, double Days)
{
    // Zero, negative or NaN spans give no speed. Time is in days, so 2 km over 0.05 days is 2 /
    // 1.2 = 1.67 km/h.
    if (!(Days > 0))
        return std::nullopt;
    return Km / (Days * HoursPerDay);
}

bool Timed(double Time) { return Time != 0 && std::isfinite(Time); }

// The step's distance by the layer's rule: none from a point at longitude or latitude 0.
double StepKm(const TPointF &From, const TPointF &To)
{
    return From.X != 0 && From.Y != 0 ? GeoDistanceKm(From.X, From.Y, To.X, To.Y) : 0;
}
} // namespace

bool TProfileWalk::Add(const TMapVectorRecord &Point)
{
    if (Point.Hidden)
        return false;
    if (FTrackStarts) {
        FTimedCount = 0;
        FTimedNext = 0;
    }
    FValues.DistanceKm += StepKm(FPrevious, Point.LonLat);
    FValues.Time = Point.Time;
    FValues.Ele = Point.Ele;
    FValues.SpeedKmh.reset();
    if (Timed(Point.Time)) {
        // The ring of SpeedWindow + 1 timed points spans SpeedWindow segments. It refills from
        // slot 0 after each track start, so until it is full the oldest entry sits in slot 0.
        // After six timed points FTimedNext is 1, and slot 1 holds the second point, four segments
        // back.
        FTimed[static_cast<std::size_t>(FTimedNext)] = {FValues.DistanceKm, Point.Time};
        FTimedNext = (FTimedNext + 1) % (SpeedWindow + 1);
        FTimedCount = std::min(FTimedCount + 1, SpeedWindow + 1);
        if (FTimedCount > 1) {
            // The oldest of the window: the slot the next one will take.
            const TTimed &oldest = FTimed[static_cast<std::size_t>(FTimedCount == SpeedWindow + 1 ? FTimedNext : 0)];
            FValues.SpeedKmh = Speed(FValues.DistanceKm - oldest.Km, Point.Time - oldest.Time);
        }
    }
    // A track's end resets the previous point to (0, 0), so the next track's first point adds no
    // distance and its speed window restarts.
    FPrevious = Point.EndOfTrack ? TPointF{} : Point.LonLat;
    FTrackStarts = Point.EndOfTrack;
    return true;
}

TProfileValues ProfileValuesAt(const TMapVectorLayer &Layer, std::size_t Index, double DistanceKm)
{
    TProfileValues values;
    if (Index >= Layer.MapVectors.size())
        return values;
    const TMapVectorRecord &point = *Layer.MapVectors[Index];
    values.DistanceKm = DistanceKm;
    values.Time = point.Time;
    values.Ele = point.Ele;
    if (!Timed(point.Time))
        return values;
    double km = 0;
    int found = 0;
    double earliest = point.Time;
    double kmToEarliest = 0;
    // Looks back to at most the SpeedWindow-th timed point before Index and stops at a previous
    // track's end. It sums the steps up to the earliest timed point found, as the walk's window
    // does.
    for (std::size_t i = Index; i > 0 && found < TProfileWalk::SpeedWindow; --i) {
        const TMapVectorRecord &before = *Layer.MapVectors[i - 1];
        if (before.EndOfTrack)
            break;
        km += StepKm(before.LonLat, Layer.MapVectors[i]->LonLat);
        if (Timed(before.Time)) {
            ++found;
            earliest = before.Time;
            kmToEarliest = km;
        }
    }
    if (found > 0)
        values.SpeedKmh = Speed(kmToEarliest, point.Time - earliest);
    return values;
}

QString ProfileMinutesText(double Minutes)
{
    // The value is rounded to whole minutes first, so 125.4 becomes 125 and reads "2:05".
    const auto whole = static_cast<long long>(std::llround(Minutes));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(std::abs(whole % 60), 2, 10, QLatin1Char('0'));
}
