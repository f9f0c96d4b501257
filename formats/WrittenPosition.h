#pragma once

#include "MapRecords.h"

#include <cmath>

// How every writer puts a record's position into a file, so that files of any format say
// the same: points without a finite position are left out (a track break they carried
// moves to the next point written), a longitude of 180 is the meridian of -180, and a
// latitude beyond a pole (only a damaged file gives one) is taken to be at the pole.
inline bool HasPosition(const TMapPointRecord &Point)
{
    return std::isfinite(Point.LonLat.X) && std::isfinite(Point.LonLat.Y);
}

inline double WrittenLongitude(float Lon)
{
    if (Lon >= -180 && Lon < 180)
        return Lon;
    double turned = std::fmod(static_cast<double>(Lon) + 180.0, 360.0);
    if (turned < 0)
        turned += 360.0;
    if (turned >= 360.0)
        turned = 0;
    return turned - 180.0;
}

inline double WrittenLatitude(float Lat)
{
    return std::fmax(-90.0, std::fmin(90.0, static_cast<double>(Lat)));
}

// Elevations a file can carry: Ele 0 means none, and magnitudes beyond 1e15 are damage
// (and more digits than schema validators are bound to read: xmllint stops at 24).
inline bool HasWrittenElevation(const TMapPointRecord &Point)
{
    return Point.Ele != 0 && std::fabs(Point.Ele) < 1e15;
}
