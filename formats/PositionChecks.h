#pragma once

#include <cfloat>
#include <cmath>

// A position a reader keeps: finite and on the globe, longitude within ±180 and latitude
// within ±90. Every other one is skipped, as the GPX writer leaves such points out; a track
// break it would have carried falls to the next point kept.
inline bool IsOnGlobe(double Lon, double Lat)
{
    return std::fabs(Lon) <= 180.0 && std::fabs(Lat) <= 90.0; // false for NaN and infinities
}

// An elevation a 32-bit record can hold: 1e300 is finite, its float is not.
inline bool IsStorableElevation(double Ele)
{
    return std::fabs(Ele) <= FLT_MAX;
}
