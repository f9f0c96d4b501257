/*
 * Converts between WGS 84 latitude/longitude and UTM positions. Bands and zones are worked out by
 * arithmetic on 8° bands and 6° zones, and the metres come from TCrsTransform with the zone's EPSG
 * code.
 */
#include "Utm.h"

#include "CrsTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr char Bands[] = "CDEFGHJKLMNPQRSTUVWX";

std::string UtmCode(int Zone, bool North)
{
    // Zone 33 north gives "EPSG:32633"; zone 33 south gives "EPSG:32733".
    return "EPSG:" + std::to_string((North ? 32600 : 32700) + Zone);
}

} // namespace

char UtmBand(double Lat)
{
    if (!(Lat >= -80 && Lat <= 84))
        return 0;
    // For latitude 48.1486, (48.1486+80)/8 = 16.02, so index 16 and band 'U'. At 84° the quotient
    // reaches 20 and is capped to 19, so 'X' spans 72..84.
    const int index = std::min(19, static_cast<int>(std::floor((Lat + 80) / 8)));
    return Bands[index];
}

bool UtmBandRange(char Band, double &South, double &North)
{
    // For Band 0, strchr would find the terminating zero, hence the test.
    const char *found = Band != 0 ? std::strchr(Bands, Band) : nullptr;
    if (found == nullptr)
        return false;
    const int index = static_cast<int>(found - Bands);
    South = -80 + 8.0 * index;
    North = index == 19 ? 84 : South + 8;
    return true;
}

int UtmZone(double Lat, double Lon)
{
    // For longitude 17.1077, 197.1077/6 = 32.85, giving zone 33. Longitude 180 would give 61,
    // which is clamped to 60.
    int zone = static_cast<int>(std::floor((Lon + 180) / 6)) + 1;
    zone = std::clamp(zone, 1, 60);
    if (Lat >= 56 && Lat < 64 && Lon >= 3 && Lon < 12)
        return 32;
    if (Lat >= 72 && Lat <= 84 && Lon >= 0 && Lon < 42) {
        if (Lon < 9)
            return 31;
        if (Lon < 21)
            return 33;
        if (Lon < 33)
            return 35;
        return 37;
    }
    return zone;
}

std::optional<TUtmPosition> ToUtm(double Lat, double Lon)
{
    const char band = UtmBand(Lat);
    if (band == 0 || !(std::fabs(Lon) <= 180))
        return std::nullopt;
    TUtmPosition utm;
    utm.Zone = UtmZone(Lat, Lon);
    utm.Band = band;
    double x = Lon;
    double y = Lat;
    // The hemisphere follows the sign of Lat rather than the band, so the equator goes north.
    if (TCrsTransform(UtmCode(utm.Zone, Lat >= 0)).FromWgs84(&x, &y, 1) != 1)
        return std::nullopt;
    utm.Easting = x;
    utm.Northing = y;
    return utm;
}

std::optional<TLatLon> FromUtm(int Zone, bool North, double Easting, double Northing)
{
    if (Zone < 1 || Zone > 60)
        return std::nullopt;
    double x = Easting;
    double y = Northing;
    if (TCrsTransform(UtmCode(Zone, North)).ToWgs84(&x, &y, 1) != 1)
        return std::nullopt;
    return TLatLon{y, x};
}
