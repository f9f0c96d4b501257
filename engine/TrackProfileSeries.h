#pragma once

#include "GeoTypes.h"
#include "MapRecords.h"

#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class TMapVectorLayer;

// What the profile chart can plot of a track point: the distance along the layer's shown
// tracks (the layer's distance rule), the time, the elevation and the speed.
struct TProfileValues {
    double DistanceKm = 0;
    double Time = 0; // days since 1899-12-30, 0 = none
    float Ele = 0;   // metres, 0 = none
    // Over the last few segments between timed points of the track (SpeedWindow of them),
    // so a chart of it is not all noise; none at a track's first timed point.
    std::optional<double> SpeedKmh;
};

// The values of a layer's shown points one by one, in order; hidden tracks are passed over
// whole. Walk(index) for each point of the layer, then the values of the points it took.
class TProfileWalk {
public:
    static constexpr int SpeedWindow = 4; // segments

    // False for a point of a hidden track, which adds nothing.
    bool Add(const TMapVectorRecord &Point);
    const TProfileValues &Values() const { return FValues; }

private:
    struct TTimed {
        double Km;
        double Time;
    };
    TProfileValues FValues;
    TPointF FPrevious; // (0, 0) at a track's start: no distance from it
    std::array<TTimed, SpeedWindow + 1> FTimed{};
    int FTimedCount = 0; // of the track, up to the window's size
    int FTimedNext = 0;
    bool FTrackStarts = true;
};

// The values of the point at Index as the walk from the layer's start gives them, found by
// looking back from it alone (a chart's pointer asks for one point, not for every point).
TProfileValues ProfileValuesAt(const TMapVectorLayer &Layer, std::size_t Index, double DistanceKm);

// The texts of the chart's axes and tooltips: minutes as "h:mm", a date-time's time of
// day as "hh:mm:ss".
QString ProfileMinutesText(double Minutes);
