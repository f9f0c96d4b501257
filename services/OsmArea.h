#pragma once

#include "GeoTypes.h"

#include <QString>

// Addresses of the OpenStreetMap editing services for an area of the map (Left and Right
// longitudes, Top and Bottom latitudes) or a point. Hosts are base addresses; one without
// a scheme is reached over HTTPS, JOSM's over HTTP. Numbers are the single-precision
// values written with up to 15 significant digits and ".".

// The editing API's map download: bbox=left,bottom,right,top.
QString OsmApiMapUrl(const QString &ApiHost, const TRectF &Area);
// The web editor at a point: /edit#map=zoom/lat/lon.
QString OsmEditorUrl(const QString &WebHost, int Zoom, float Lat, float Lon);
// JOSM's remote control: load_and_zoom with left, right, top, bottom, in that order.
QString JosmLoadAndZoomUrl(const QString &JosmHost, const TRectF &Area);

// The API refuses areas larger than this; asking for them only costs the server.
inline constexpr double OsmApiAreaLimit = 0.25; // square degrees
// Whether the API would refuse the area for its size; an area whose size cannot be
// computed counts as too large.
bool OsmAreaTooLarge(const TRectF &Area);
QString OsmAreaTooLargeText();
