/*
 * Sets the routing layer's markers that make up the route's start, end and stopovers.
 */
#include "RoutePoints.h"

#include "MapVectorLayer.h"

void RouteStartAt(TMapVectorLayer &Routing, TPointF At)
{
    // Index 0 is the start.
    if (!Routing.MapMarkers.empty())
        Routing.UpdateMarker(0, At.X, At.Y);
    else
        Routing.AddMarker(At.X, At.Y);
}

void RouteEndAt(TMapVectorLayer &Routing, TPointF At)
{
    const std::size_t markers = Routing.MapMarkers.size();
    if (markers >= 2) {
        Routing.UpdateMarker(static_cast<int>(markers) - 1, At.X, At.Y);
    } else if (markers == 1) {
        Routing.AddMarker(At.X, At.Y);
    } else {
        Routing.AddMarker(At.X, At.Y);
        Routing.AddMarker(At.X, At.Y);
    }
}

bool RouteStopoverAt(TMapVectorLayer &Routing, TPointF At)
{
    if (Routing.MapMarkers.empty())
        return false;
    // Inserted at index size - 1: with [start, end], the stopover goes in at index 1, just before
    // the end.
    Routing.InsertMarker(static_cast<int>(Routing.MapMarkers.size()) - 1, At.X, At.Y);
    return true;
}
