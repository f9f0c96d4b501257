#pragma once

#include "MapRecords.h"

#include <QImage>
#include <QString>

#include <chrono>

#include <cstdint>

class QPainter;
class TKxDisplayMaps;
class TMapTileLayer;

// What a tile that is not loaded still waits for.
enum class TMapTileRequest : std::uint8_t {
    None,       // nothing asked yet, or the tile is loaded
    Queued,     // a task is queued or running for it
    RetryLater, // its task failed; asked again from RetryAt on while in view
    Never,      // no server has it: outside the world, or the server said so
};

// One tile of a tile layer in memory.
class TMapTile {
public:
    TMapTile(TKxDisplayMaps *DisplayMapsOwner, TMapTileLayer *MapLayerOwner, int iX, int iY, int iZ);

    // Draws the image's top-left 256 x 256 pixels into TileRect with the map's tile opacity.
    void PaintTo(QPainter &painter, const QRectF &TileRect) const;

    // Bytes of the decoded image and its copy at the screen's scale, for the tile memory
    // budget.
    std::int64_t ImageBytes() const { return Bitmap.sizeInBytes() + FScaled.sizeInBytes(); }

    TKxDisplayMaps *const DisplayMaps;
    TMapTileLayer *const ParentMapLayer;
    const std::int32_t X;
    const std::int32_t Y;
    const std::int32_t Z;
    TMapTileLoadedState Loaded = TMapTileLoadedState::mtlsNotLoaded;
    QImage Bitmap;
    std::uint64_t LastPaint = 0; // paint counter of the map control when last drawn
    int LastPaintOrder = 0;      // its place in that paint's walk, the centre's tile first
    TMapTileRequest Request = TMapTileRequest::None;
    // RetryLater: when; time_point::max() waits for the program to go online again.
    std::chrono::steady_clock::time_point RetryAt{};
    QString Url; // the address asked for, asked again after a failure

private:
    const QImage *ScaledFor(QPainter &painter, const QRectF &TileRect) const;
    void MakeScaledCopy(qreal Ratio) const;

    mutable QImage FScaled;        // Bitmap scaled to a scaled screen's pixels, or null
    mutable qint64 FScaledFrom = 0; // the cache key of the Bitmap it was made from
};
