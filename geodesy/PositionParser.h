#pragma once

#include "PositionFormat.h"

#include <QString>

enum class TTypedKind { NotPosition, OutOfRange, Position };

struct TTypedPosition {
    TTypedKind Kind = TTypedKind::NotPosition;
    double Lat = 0;
    double Lon = 0;
};

// Reads a position as a user types it: decimal degrees in either order when hemisphere
// letters say which is which ("48.1486, 17.1077", "N 48.1486 E 17.1077", "17.1077E
// 48.1486N"), latitude first otherwise; degrees, minutes and seconds (48°08'55"N
// 17°06'28"E, also with ′ ″ and spaces); UTM ("33U 656769 5334965"); MGRS
// ("33UXP5676934965", spaces allowed); "EPSG:5514 -568708 -1209380"; and, when Style is a
// projected system, that system's bare easting and northing. Every form the formatter
// writes reads back. OutOfRange: the text has a position's form but names no place on the
// globe (latitude beyond 90°, minutes of 60, a northing outside its band).
TTypedPosition ParsePosition(const QString &Text, const TPositionStyle &Style);
