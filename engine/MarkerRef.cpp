/*
 * Turns a stored marker pointer back into a live marker. The constructor records the layer's
 * serial and marker removal count. Get finds the layer again by that serial, checks the count is
 * unchanged, and only then looks for the pointer among the layer's current markers.
 */
#include "MarkerRef.h"

#include "MapLayers.h"
#include "MapVectorLayer.h"

#include <algorithm>

TMarkerRef::TMarkerRef(const TMapLayers &Layers, const TMapMarkerRecord &Marker)
{
    // A marker with no layer leaves FLayers null, so Get on this reference always returns null.
    if (Marker.Layer == nullptr)
        return;
    FLayers = &Layers;
    FMarker = &Marker;
    FLayerSerial = Marker.Layer->Serial();
    FMarkerRemovals = Marker.Layer->MarkerRemovals();
}

TMapMarkerRecord *TMarkerRef::Get() const
{
    if (FLayers == nullptr)
        return nullptr;
    const auto *layer = dynamic_cast<const TMapVectorLayer *>(FLayers->FindSerial(FLayerSerial));
    // A layer missing from the map or one that has removed markers since capture ends the search
    // before any pointer comparison.
    if (layer == nullptr || layer->MarkerRemovals() != FMarkerRemovals)
        return nullptr;
    // Also guards against code that freed markers past the layer's own methods.
    const auto it = std::find_if(layer->MapMarkers.begin(), layer->MapMarkers.end(),
                                 [this](const auto &Marker) { return Marker.get() == FMarker; });
    return it == layer->MapMarkers.end() ? nullptr : it->get();
}
