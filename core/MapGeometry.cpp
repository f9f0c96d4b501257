/*
 * Web Mercator tile arithmetic: a longitude or latitude becomes a tile index at a zoom level, a
 * tile index becomes the longitude or latitude of its edge, and a tile's corners form a bounding
 * box. Distances use the haversine formula, and callers may pass in precomputed cosines.
 */
#include "MapGeometry.h"

#include <cmath>
#include <limits>

namespace {
constexpr double Pi = 3.14159265358979323846;

double TilesAcross(int Zoom) { return std::pow(2.0, Zoom); }
} // namespace

int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Clamping first keeps the cast defined for values beyond int's range.
    if (v <= lo)
        return std::numeric_limits<int>::min();
    if (v >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(v); // truncates towards zero
}

int LonToTileX(int Zoom, double Lon)
{
    // At zoom 1, longitude 0 gives 180/360 × 2 = 1, the eastern tile.
    return TruncToInt((Lon + 180.0) / 360.0 * TilesAcross(Zoom));
}

int LatToTileY(int Zoom, double Lat)
{
    const double phi = Lat * DegToRad;
    const double y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / Pi) / 2.0;
    // Latitude 0 gives y = 0.5, the middle row. Latitudes beyond about ±85.05 fall outside
    // 0..2^Zoom−1.
    return TruncToInt(y * TilesAcross(Zoom));
}

double TileXToLon(std::int64_t X, int Zoom)
{
    return static_cast<double>(X) / TilesAcross(Zoom) * 360.0 - 180.0;
}

double TileYToLat(std::int64_t Y, int Zoom)
{
    return std::atan(std::sinh(Pi * (1.0 - 2.0 * static_cast<double>(Y) / TilesAcross(Zoom)))) * RadToDeg;
}

TRectF GetTileBBoxLonLat(int X, int Y, int Z)
{
    // Y+1 is the southern edge, so Top > Bottom as in geographic rectangles. The 64-bit +1 cannot
    // overflow at INT_MAX.
    return TRectF{static_cast<float>(TileXToLon(X, Z)), static_cast<float>(TileYToLat(Y, Z)),
                  static_cast<float>(TileXToLon(std::int64_t{X} + 1, Z)),
                  static_cast<float>(TileYToLat(std::int64_t{Y} + 1, Z))};
}

float GeoCosLat(float Lat) { return std::cos(Lat * static_cast<float>(DegToRad)); }

float GeoDistanceKm(float Lon1, float Lat1, float Lon2, float Lat2)
{
    return GeoDistanceKm(Lon1, Lat1, GeoCosLat(Lat1), Lon2, Lat2, GeoCosLat(Lat2));
}

// Precomputed cosines let a caller reuse them for many points. The central angle times 6371 km,
// the mean Earth radius, gives the distance.
float GeoDistanceKm(float Lon1, float Lat1, float CosLat1, float Lon2, float Lat2, float CosLat2)
{
    const float rad = static_cast<float>(DegToRad);
    const float dLat = (Lat2 - Lat1) * rad;
    const float dLon = (Lon2 - Lon1) * rad;
    const float sinLat = std::sin(dLat / 2.0f);
    const float sinLon = std::sin(dLon / 2.0f);
    const float a = sinLat * sinLat + CosLat1 * CosLat2 * sinLon * sinLon;
    const float c = 2.0f * std::atan2(std::sqrt(a), std::sqrt(1.0f - a));
    return c * 6371.0f;
}
