#pragma once

#include "GeoTypes.h"

#include <cstdint>

// Web Mercator "XYZ" tiling: 256-pixel tiles, column 0 at longitude -180 growing east,
// row 0 at the north edge growing south. Columns and rows are never wrapped or clamped.

inline constexpr double DegToRad = 0.017453292519943295769;
inline constexpr double RadToDeg = 57.295779513082320877;
inline constexpr int TileSize = 256;

// Truncate towards zero, as the tile formulas require; out-of-range or NaN input
// saturates instead of invoking undefined behaviour.
int TruncToInt(double v);

int LonToTileX(int Zoom, double Lon);
int LatToTileY(int Zoom, double Lat);
// Wider than a tile's column or row, so that the edge after the last one can be asked for.
double TileXToLon(std::int64_t X, int Zoom);
double TileYToLat(std::int64_t Y, int Zoom);

// West, north, east, south edges of a tile in degrees.
TRectF GetTileBBoxLonLat(int X, int Y, int Z);

// Haversine distance on a sphere of 6371 km, computed in single precision.
float GeoDistanceKm(float Lon1, float Lat1, float Lon2, float Lat2);
// The same with the cosines of both latitudes (GeoCosLat) given, for a walk along a track
// that computes each point's cosine once; the result is identical.
float GeoCosLat(float Lat);
float GeoDistanceKm(float Lon1, float Lat1, float CosLat1, float Lon2, float Lat2, float CosLat2);
