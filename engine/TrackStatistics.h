#pragma once

#include "GeoTypes.h"
#include "MapRecords.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TMapVectorLayer;

// What the statistics leave to the user.
struct TTrackStatisticsOptions {
    double PauseSeconds = 60;    // two points further apart in time belong to a pause
    double HysteresisMetres = 5; // a climb or a descent counts once it goes this far
    friend bool operator==(const TTrackStatisticsOptions &, const TTrackStatisticsOptions &) = default;
};

// A track point as the statistics read it: a copy, so that a large layer can be measured
// on another thread while the user goes on editing it.
struct TStatisticsPoint {
    double Time = 0; // days since 1899-12-30, 0 = none
    float Lon = 0;
    float Lat = 0;
    float Ele = 0;   // metres, 0 = none
    bool EndOfTrack = false;
};

// The figures of one track or of a whole layer. A value that needs times or elevations the
// points do not have is empty, never zero.
struct TTrackStatistics {
    std::size_t FirstPoint = 0; // the track's first point in the layer's list
    std::size_t Points = 0;
    double DistanceKm = 0;           // the layer's distance rule (TrackDistanceKm)
    std::optional<double> StartTime; // days since 1899-12-30
    std::optional<double> EndTime;
    std::optional<double> DurationS;
    // The time between points closer in time than the pause threshold and faster than
    // 1 km/h; the average speed is the distance covered then over that time.
    std::optional<double> MovingS;
    std::optional<double> AvgSpeedKmh;
    // The highest speed held over a few moving segments (the median of a window of them):
    // one bad fix spoils two segments and makes no record. Never below the average.
    std::optional<double> MaxSpeedKmh;
    std::optional<double> AscentM;
    std::optional<double> DescentM;
    std::optional<double> MinEleM;
    std::optional<double> MaxEleM;
    TRectF Extents = NoExtents;
    double MovingKm = 0; // the distance covered during the moving time
};

struct TLayerStatistics {
    // Every track of the layer, hidden ones too; its duration is the sum of theirs.
    TTrackStatistics Layer;
    std::vector<TTrackStatistics> Tracks;
};

inline constexpr int MaxSpeedWindow = 5; // segments
inline constexpr double MovingMinKmh = 1;

std::vector<TStatisticsPoint> StatisticsPoints(const std::vector<std::unique_ptr<TMapVectorRecord>> &Points);
TLayerStatistics ComputeStatistics(std::span<const TStatisticsPoint> Points, const TTrackStatisticsOptions &Options);
TLayerStatistics ComputeStatistics(const TMapVectorLayer &Layer, const TTrackStatisticsOptions &Options);

// The figures as "name=value" pairs separated by blanks, "-" for a value not known:
// points, distance_m, duration_s, moving_s, avg_speed_kmh, max_speed_kmh, ascent_m,
// descent_m, min_ele_m, max_ele_m.
std::string StatisticsFields(const TTrackStatistics &Statistics);
