#include "MapTile.h"

#include "KxDisplayMaps.h"
#include "MapGeometry.h"

#include <QPainter>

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
    // A larger image shows only its top-left tile-sized part.
    painter.drawImage(TileRect, Bitmap, QRectF(0, 0, TileSize, TileSize));
    painter.setOpacity(1.0);
}
