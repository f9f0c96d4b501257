#pragma once

#include "MapLayer.h"

#include <memory>
#include <vector>

class TMapTileLayer;

// The layers of one map control in painting order (index 0 at the bottom); owns them.
class TMapLayers {
public:
    explicit TMapLayers(TKxDisplayMaps *DisplayMapsOwner) : DisplayMaps(DisplayMapsOwner) {}
    ~TMapLayers() { Clear(); }
    TMapLayers(const TMapLayers &) = delete;
    TMapLayers &operator=(const TMapLayers &) = delete;

    // A new tile layer of this list's control, appended.
    TMapTileLayer *CreateTileLayer(const QString &LayoutName, const QString &CacheName);

    // Appends and takes ownership; returns the index.
    int Add(std::unique_ptr<TMapLayer> Layer);

    // Convenience for layers built in place: Add(std::make_unique<T>(...)), typed.
    template <typename T, typename... Args>
    T *AddNew(Args &&...args)
    {
        auto layer = std::make_unique<T>(DisplayMaps, std::forward<Args>(args)...);
        T *raw = layer.get();
        Add(std::move(layer));
        return raw;
    }

    // Removes and frees the layer; returns its former index, or -1 when it is not listed.
    int Remove(TMapLayer *Layer);

    // Takes the layer out of the list without freeing it (null when it is not listed), and
    // puts such a layer back at Index (clamped to the list).
    std::unique_ptr<TMapLayer> Take(TMapLayer *Layer);
    void Insert(int Index, std::unique_ptr<TMapLayer> Layer);

    // Removes and frees every layer, from the last to the first.
    void Clear();

    int Count() const { return static_cast<int>(FItems.size()); }
    TMapLayer *operator[](int Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
    int IndexOf(const TMapLayer *Layer) const;
    // The listed layer with this serial, or null once it is gone.
    TMapLayer *FindSerial(std::uint64_t Serial) const;

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    TKxDisplayMaps *const DisplayMaps;

private:
    std::vector<std::unique_ptr<TMapLayer>> FItems;
};
