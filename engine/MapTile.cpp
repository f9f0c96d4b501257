#include "MapTile.h"

#include "KxDisplayMaps.h"
#include "MapGeometry.h"

#include <QElapsedTimer>
#include <QPainter>

#include <cmath>

TMapTile::TMapTile(TKxDisplayMaps *DisplayMapsOwner, TMapTileLayer *MapLayerOwner, int iX, int iY, int iZ)
    : DisplayMaps(DisplayMapsOwner)
    , ParentMapLayer(MapLayerOwner)
    , X(iX)
    , Y(iY)
    , Z(iZ)
{
}

void TMapTile::PaintTo(QPainter &painter, const QRectF &TileRect) const
{
    if (Bitmap.isNull())
        return;
    painter.setOpacity(DisplayMaps ? DisplayMaps->TileOpacity : 1.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (const QImage *scaled = ScaledFor(painter, TileRect))
        painter.drawImage(TileRect.topLeft(), *scaled);
    else // a larger image shows only its top-left tile-sized part
        painter.drawImage(TileRect, Bitmap, QRectF(0, 0, TileSize, TileSize));
    painter.setOpacity(1.0);
}

// On a scaled screen, scaling every tile smoothly to the screen's pixels costs more than all
// else a frame paints: the tile keeps its picture scaled the same way (so its pixels are
// those scaling it each time gives) and lays it over the screen's pixels one to one. Only
// for a painter that places the tile on whole pixels at the picture's own scale; others
// scale the image as before.
const QImage *TMapTile::ScaledFor(QPainter &painter, const QRectF &TileRect) const
{
    const QTransform &device = painter.deviceTransform();
    const qreal ratio = device.m11();
    const QPointF at = device.map(TileRect.topLeft());
    const qreal side = TileSize * ratio;
    if (device.type() != QTransform::TxScale || ratio <= 1 || device.m22() != ratio
        || painter.device()->devicePixelRatioF() != ratio || TileRect.size() != QSizeF(TileSize, TileSize)
        || side != std::round(side) || at.x() != std::round(at.x()) || at.y() != std::round(at.y()))
        return nullptr;
    if (FScaled.isNull() || FScaledFrom != Bitmap.cacheKey() || FScaled.devicePixelRatio() != ratio) {
        // Making a copy costs several times drawing the tile scaled: a paint spends a few
        // milliseconds on copies and draws the other new tiles scaled, so the first paint
        // after a zoom step is hardly slower.
        constexpr qint64 CopyBudgetNs = 3'000'000;
        static const void *paintingMap = nullptr; // the main thread's only
        static std::uint64_t paint = 0;
        static qint64 spentNs = 0;
        const std::uint64_t now = DisplayMaps ? DisplayMaps->PaintCount() : 0;
        if (paintingMap != DisplayMaps || paint != now) {
            paintingMap = DisplayMaps;
            paint = now;
            spentNs = 0;
        }
        if (spentNs >= CopyBudgetNs)
            return nullptr;
        QElapsedTimer clock;
        clock.start();
        MakeScaledCopy(ratio);
        spentNs += clock.nsecsElapsed();
    }
    return &FScaled;
}

void TMapTile::MakeScaledCopy(qreal Ratio) const
{
    const int side = qRound(TileSize * Ratio);
    FScaled = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    FScaled.setDevicePixelRatio(Ratio);
    FScaled.fill(Qt::transparent);
    QPainter scaled(&FScaled);
    scaled.setRenderHint(QPainter::SmoothPixmapTransform, true);
    scaled.drawImage(QRectF(0, 0, TileSize, TileSize), Bitmap, QRectF(0, 0, TileSize, TileSize));
    FScaledFrom = Bitmap.cacheKey();
}
