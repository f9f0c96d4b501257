/*
 * Finds, creates, paints and drops the tiles of a raster layer, which are kept in TileIndex keyed
 * by X, Y and Z. A paint calls PaintTile, which creates a missing tile through CreateTile;
 * CreateTile builds the tile's URL, opens the store when needed and queues a fetch. Until a tile
 * loads, base layers draw a placeholder in its place, and failed tiles are looked at again when
 * painted. DropTilesAwayFromZoom, DropTile and LoadedImageBytes serve the tile memory budget.
 */
#include "MapTileLayer.h"

#include "KxDisplayMaps.h"
#include "MapGeometry.h"
#include "NumberFormat.h"
#include "TextFields.h"

#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <vector>

TMapTileLayer::TMapTileLayer(TKxDisplayMaps *DisplayMapsOwner) : TMapLayer(DisplayMapsOwner)
{
    LayerType = TMapLayerType::mltTile;
}

TMapTileLayer::~TMapTileLayer()
{
    // Queued tasks are cancelled first, then the layer's reference to the store is dropped.
    CancelTileTasks();
    CacheClose();
}

TMapTile *TMapTileLayer::AcquireTile(int X, int Y, int Z) const
{
    // Only looks up the tile; returns null for a tile not created yet.
    const auto it = TileIndex.find(TMapTileRecord{X, Y, Z});
    return it == TileIndex.end() ? nullptr : it->second.get();
}

QString TMapTileLayer::BuildTileURL(int X, int Y, int Z)
{
    // A WMS 1.1.1 GetMap request in EPSG:4326 takes bbox as west, south, east, north, for one 256
    // x 256 image per tile.
    if (LayerType == TMapLayerType::mtlWMS) {
        const TRectF box = GetTileBBoxLonLat(X, Y, Z);
        // Layer names and formats from a server's capabilities may hold "&", blanks or ";".
        const auto encoded = [](const QString &Value) { return QString::fromLatin1(QUrl::toPercentEncoding(Value)); };
        return SourceURL + QStringLiteral("request=GetMap&service=WMS&version=1.1.1&layers=") + encoded(LayerNameWMS)
            + QStringLiteral("&styles=&srs=EPSG%3A4326&bbox=") + FormatGeneral(box.Left) + QLatin1Char(',')
            + FormatGeneral(box.Bottom) + QLatin1Char(',') + FormatGeneral(box.Right) + QLatin1Char(',')
            + FormatGeneral(box.Top) + QStringLiteral("&width=256&height=256&format=") + encoded(LayerFormatWMS);
    }
    // Template layers: for tile 3, 5 at zoom 4, ".../$Zoom/$X/$Y.png" becomes ".../4/3/5.png".
    QString url = SourceURL;
    url.replace(QStringLiteral("$X"), QString::number(X));
    url.replace(QStringLiteral("$Y"), QString::number(Y));
    url.replace(QStringLiteral("$Zoom"), QString::number(Z));
    if (DisplayMaps && DisplayMaps->EnableHQTiles && !DisplayMaps->HQTilesHost.isEmpty()
        && url.contains(DisplayMaps->HQTilesHost))
        url.replace(QStringLiteral(".jpeg"), QStringLiteral(".png"));
    if (url.contains(QStringLiteral("$Switch"))) {
        // The counter runs 1 .. FieldCount and wraps: with three fields, successive tiles get
        // fields 1, 2, 3, 1.
        url.replace(QStringLiteral("$Switch"), ExtractField(SourceURLCurrentSwitch, SourceURLSwitch, u","));
        if (++SourceURLCurrentSwitch > FieldCount(SourceURLSwitch, u","))
            SourceURLCurrentSwitch = 1;
    }
    return url;
}

bool TMapTileLayer::IsTileInWorld(int X, int Y, int Z)
{
    // Rejected before the shift; at Z = 2, count is 4 and X, Y must lie in 0 .. 3.
    if (Z < 0 || Z > 30)
        return false;
    const std::int64_t count = std::int64_t{1} << Z;
    return X >= 0 && X < count && Y >= 0 && Y < count;
}

TMapTile *TMapTileLayer::CreateTile(int X, int Y, int Z, int PaintOrder)
{
    auto tile = std::make_unique<TMapTile>(DisplayMaps, this, X, Y, Z);
    TMapTile *raw = tile.get();
    // The stamp lets AfterPaint keep this paint's request and gives the queued task its urgency.
    raw->LastPaint = DisplayMaps ? DisplayMaps->PaintCount() : 0;
    raw->LastPaintOrder = PaintOrder;
    // The assignment replaces any tile already under the key, so callers create only after
    // AcquireTile returned null.
    TileIndex[TMapTileRecord{X, Y, Z}] = std::move(tile);
    if (DisplayMaps)
        ++DisplayMaps->StatsCacheCount;
    ++StatsCacheCount;
    if (!IsTileInWorld(X, Y, Z)) {
        // The tile stays in TileIndex, so later paints find it instead of creating it again.
        raw->Request = TMapTileRequest::Never; // its placeholder is all there is
        return raw;
    }
    raw->Url = BuildTileURL(X, Y, Z);
    // When the store cannot be opened, the tile stays unqueued with Request None; each new tile
    // tries to open it again.
    if (!CacheActive)
        CacheInitMbTiles();
    if (CacheActive)
        QueueTileTask(*raw);
    return raw;
}

void TMapTileLayer::PaintTile(QPainter &painter, const QRectF &TileRect, int X, int Y, int Z, int TileCounter)
{
    TMapTile *tile = AcquireTile(X, Y, Z);
    if (!tile)
        tile = CreateTile(X, Y, Z, TileCounter);
    // Refreshed on every paint, so AfterPaint keeps this tile's request and orders it by this
    // paint's walk.
    if (DisplayMaps)
        tile->LastPaint = DisplayMaps->PaintCount();
    tile->LastPaintOrder = TileCounter;
    if (tile->Loaded != TMapTileLoadedState::mtlsNotLoaded) {
        tile->PaintTo(painter, TileRect);
        return;
    }
    // Only failed tiles that are painted are asked again; a tile not yet due adds its time to the
    // retry timer set after the paint.
    if (tile->Request == TMapTileRequest::RetryLater)
        RetryIfDue(*tile);
    if (!BaseLayer)
        return; // overlays let the layers below show through
    // Save and restore keep the opacity, brush and pen changes from reaching later tiles.
    painter.save();
    painter.setOpacity(1.0);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(TileRect); // the painter's silver stroke
    painter.setPen(QColor::fromRgba(0xFF000000));
    // Text is inset 6 pixels; the corner shows the tile's X, Y and zoom, and the centre shows its
    // place in the paint's walk.
    const QRectF inner = TileRect.adjusted(6, 6, -6, -6);
    painter.drawText(inner, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                     QStringLiteral("%1 x %2 x %3").arg(X).arg(Y).arg(Z));
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, QString::number(TileCounter));
    painter.restore();
}

TRectF TMapTileLayer::GetTileBBoxLonLat(int X, int Y, int Z) const
{
    return ::GetTileBBoxLonLat(X, Y, Z);
}

void TMapTileLayer::DropTilesAwayFromZoom(int zoom)
{
    // Wide enough for the zooms next to the lowest and highest an int holds.
    const std::int64_t lowest = std::int64_t{zoom} - 1;
    const std::int64_t highest = std::int64_t{zoom} + 1;
    // Tiles not loaded stay whatever their zoom; at zoom 10, loaded tiles of 9 .. 11 stay and a
    // loaded tile of 12 goes.
    std::erase_if(TileIndex, [lowest, highest](const auto &entry) {
        const TMapTile &tile = *entry.second;
        return (tile.Z < lowest || tile.Z > highest) && tile.Loaded != TMapTileLoadedState::mtlsNotLoaded;
    });
}

std::int64_t TMapTileLayer::LoadedImageBytes() const
{
    std::int64_t bytes = 0;
    // Counts loaded tiles only, including each one's copy at the screen's scale.
    for (const auto &[key, tile] : TileIndex)
        if (tile->Loaded != TMapTileLoadedState::mtlsNotLoaded)
            bytes += tile->ImageBytes();
    return bytes;
}

void TMapTileLayer::DropTile(const TMapTileRecord &key)
{
    // A fetch still running finds no tile by this key when it completes, and its result is
    // ignored.
    TileIndex.erase(key);
}
