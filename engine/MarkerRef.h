#pragma once

#include <cstdint>

class TMapLayers;
class TMapMarkerRecord;

// A marker held while the user answers a modal dialog, or across a queued call: answers
// that arrive meanwhile may free it (a place search clears "Places", a layer is cleared).
// It finds the marker again only while the marker's layer is still on the map and has freed
// none of its markers since; otherwise the marker counts as gone, even if a new one now
// lives at the same address.
class TMarkerRef {
public:
    TMarkerRef() = default;
    TMarkerRef(const TMapLayers &Layers, const TMapMarkerRecord &Marker);

    // The marker, or null once it may be gone.
    TMapMarkerRecord *Get() const;

private:
    const TMapLayers *FLayers = nullptr;
    const TMapMarkerRecord *FMarker = nullptr; // compared with live markers, never followed
    std::uint64_t FLayerSerial = 0;
    std::uint64_t FMarkerRemovals = 0;
};
