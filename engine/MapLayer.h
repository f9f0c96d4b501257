#pragma once

#include "GeoTypes.h"
#include "MapRecords.h"

#include <QString>

#include <atomic>
#include <cstdint>

class TKxDisplayMaps;

// Base of every layer of the map control.
class TMapLayer {
public:
    explicit TMapLayer(TKxDisplayMaps *DisplayMapsOwner) : DisplayMaps(DisplayMapsOwner), FSerial(NextSerial()) {}
    virtual ~TMapLayer() = default;
    TMapLayer(const TMapLayer &) = delete;
    TMapLayer &operator=(const TMapLayer &) = delete;

    // Tells this layer from every other of the process, also from a later one made at the
    // same address: code that must find a layer again after a modal dialog or a queued call
    // keeps this, not the pointer (TMapLayers::FindSerial).
    std::uint64_t Serial() const { return FSerial; }
    // The area the layer shows, for "Zoom to extents"; NoExtents when it cannot tell.
    virtual TRectF GetExtents() const { return NoExtents; }

    bool CacheActive = false;
    QString CacheName;
    TKxDisplayMaps *const DisplayMaps; // not owned
    TMapLayerType LayerType = TMapLayerType::mtlNone;
    bool BaseLayer = false; // only base layers draw placeholders for missing tiles
    bool Fixed = false;     // a built-in layer of the application
    std::int32_t StatsCacheCount = 0; // tiles created so far
    std::int64_t StatsCacheSize = 0;  // bytes of tile images received so far
    QString Name;
    bool Visible = true;

private:
    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }
    const std::uint64_t FSerial;
};
