/*
 * Keeps one map control's layers in a vector of owning pointers, with index 0 painted at the
 * bottom. Add and AddNew append, Take and Insert move a layer out of the list and back in without
 * freeing it, and Remove and Clear free layers. Before any listed layer leaves the list, the
 * control's ForgetPoints is called. IndexOf and FindSerial search the list in order, by pointer
 * and by serial.
 */
#include "MapLayers.h"

#include "KxDisplayMaps.h"
#include "MapTileLayer.h"

#include <algorithm>

TMapTileLayer *TMapLayers::CreateTileLayer(const QString &LayoutName, const QString &CacheName)
{
    auto *layer = AddNew<TMapTileLayer>();
    layer->Name = LayoutName;
    layer->CacheName = CacheName;
    return layer;
}

int TMapLayers::Add(std::unique_ptr<TMapLayer> Layer)
{
    FItems.push_back(std::move(Layer));
    // The appended layer is last, so a list of 3 returns 3.
    return Count() - 1;
}

int TMapLayers::IndexOf(const TMapLayer *Layer) const
{
    const auto it = std::find_if(FItems.begin(), FItems.end(), [Layer](const auto &item) { return item.get() == Layer; });
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TMapLayer *TMapLayers::FindSerial(std::uint64_t Serial) const
{
    const auto it = std::find_if(FItems.begin(), FItems.end(), [Serial](const auto &item) { return item->Serial() == Serial; });
    return it == FItems.end() ? nullptr : it->get();
}

int TMapLayers::Remove(TMapLayer *Layer)
{
    // Unlisted layers return -1 before anything is touched, so ForgetPoints is not called for
    // them.
    const int index = IndexOf(Layer);
    if (index < 0)
        return -1;
    if (DisplayMaps)
        DisplayMaps->ForgetPoints();
    // Take it out of the list first, so nothing painting meanwhile can reach it.
    std::unique_ptr<TMapLayer> removed = std::move(FItems[static_cast<std::size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    removed.reset();
    return index;
}

std::unique_ptr<TMapLayer> TMapLayers::Take(TMapLayer *Layer)
{
    const int index = IndexOf(Layer);
    if (index < 0)
        return nullptr;
    if (DisplayMaps)
        DisplayMaps->ForgetPoints();
    std::unique_ptr<TMapLayer> taken = std::move(FItems[static_cast<std::size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    return taken;
}

void TMapLayers::Insert(int Index, std::unique_ptr<TMapLayer> Layer)
{
    // Out-of-range indexes are clamped: -5 inserts at the front, and 99 in a list of 2 appends at
    // index 2.
    const auto at = static_cast<std::size_t>(std::clamp(Index, 0, Count()));
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(at), std::move(Layer));
}

void TMapLayers::Clear()
{
    if (!FItems.empty() && DisplayMaps)
        DisplayMaps->ForgetPoints();
    while (!FItems.empty()) {
        // Each layer is moved out and popped before it is freed at the end of the iteration, so
        // during its destructor the list no longer holds it.
        std::unique_ptr<TMapLayer> last = std::move(FItems.back());
        FItems.pop_back();
    }
}
