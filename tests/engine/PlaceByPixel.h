#pragma once

#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"

#include <QPointF>

// Points placed where a pixel of the map's last paint lies, so scenes are written in pixels.
inline TPointF PlaceOfPixel(const TKxDisplayMaps &Map, QPointF Pixel)
{
    TPointF lonLat;
    Map.ViewTransform().PxToLonLat(Pixel.x(), Pixel.y(), lonLat);
    return lonLat;
}

inline void AddVectorAtPixel(const TKxDisplayMaps &Map, TMapVectorLayer &Layer, QPointF Pixel, bool End = false)
{
    const TPointF at = PlaceOfPixel(Map, Pixel);
    Layer.AddVector(at.X, at.Y, End);
}

inline TMapMarkerRecord &AddMarkerAtPixel(const TKxDisplayMaps &Map, TMapVectorLayer &Layer, QPointF Pixel,
                                          const QString &Name = {})
{
    const TPointF at = PlaceOfPixel(Map, Pixel);
    TMapMarkerRecord &marker = *Layer.MapMarkers[static_cast<std::size_t>(Layer.AddMarker(at.X, at.Y))];
    marker.Name = Name;
    return marker;
}
