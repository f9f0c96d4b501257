#pragma once

#include <optional>

// A position on the UTM grid of WGS 84: zone 1..60, latitude band letter C..X (no I, O),
// easting and northing in metres (northing from the equator, or from 10,000 km south of it
// in the southern hemisphere).
struct TUtmPosition {
    int Zone = 0;
    char Band = 0;
    double Easting = 0;
    double Northing = 0;
};

struct TLatLon {
    double Lat = 0;
    double Lon = 0;
};

// The band letter of a latitude; 0 beyond the grid's 80°S..84°N.
char UtmBand(double Lat);
// The band's latitudes, south to north; false for a letter that is no band.
bool UtmBandRange(char Band, double &South, double &North);
inline bool UtmBandIsNorth(char Band) { return Band >= 'N'; }
// The zone a position belongs to, with the wider zones of south-west Norway and Svalbard.
int UtmZone(double Lat, double Lon);

// The grid position of a geographic one; none beyond the grid's latitudes.
std::optional<TUtmPosition> ToUtm(double Lat, double Lon);
// Back to latitude and longitude, in the given zone and hemisphere; none when PROJ cannot
// place it.
std::optional<TLatLon> FromUtm(int Zone, bool North, double Easting, double Northing);
