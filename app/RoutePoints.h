#pragma once

#include "GeoTypes.h"

class TMapVectorLayer;

// The route's points are the markers of the routing layer: the first is the start, the last
// the end, those between are stopovers. Shared by the map's menu and the search results.

// Moves the start there, or adds it when there is no point yet.
void RouteStartAt(TMapVectorLayer &Routing, TPointF At);
// Moves the end there when there are two points or more; otherwise adds the end (with no
// point at all, start and end both there).
void RouteEndAt(TMapVectorLayer &Routing, TPointF At);
// Inserts a stopover before the end; false (nothing done) without any point.
bool RouteStopoverAt(TMapVectorLayer &Routing, TPointF At);
