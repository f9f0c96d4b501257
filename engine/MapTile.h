#pragma once

#include "MapRecords.h"

#include <QImage>

#include <cstdint>

class QPainter;
class TKxDisplayMaps;
class TMapTileLayer;

// One tile of a tile layer in memory.
class TMapTile {
public:
    TMapTile(TKxDisplayMaps *DisplayMapsOwner, TMapTileLayer *MapLayerOwner, int iX, int iY, int iZ);

    // Draws the image's top-left 256 x 256 pixels into TileRect with the map's tile opacity.
    void PaintTo(QPainter &painter, const QRectF &TileRect) const;

    // Bytes of the decoded image, for the tile memory budget.
    std::int64_t ImageBytes() const { return Bitmap.sizeInBytes(); }

    TKxDisplayMaps *const DisplayMaps;
    TMapTileLayer *const ParentMapLayer;
    const std::int32_t X;
    const std::int32_t Y;
    const std::int32_t Z;
    TMapTileLoadedState Loaded = TMapTileLoadedState::mtlsNotLoaded;
    QImage Bitmap;
    std::uint64_t LastPaint = 0; // paint counter of the map control when last drawn
};
