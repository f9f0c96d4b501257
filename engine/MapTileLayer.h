#pragma once

#include "GeoTypes.h"
#include "MapLayer.h"
#include "MapTile.h"

#include <QRectF>

#include <memory>
#include <unordered_map>

class QPainter;
class TMbTilesStore;
class TPoolTask;

// A raster layer: a URL template, a WMS server or an MBTiles file, with the tiles of the
// layer that are in memory. Tiles are created the first time a paint needs them.
class TMapTileLayer : public TMapLayer {
public:
    explicit TMapTileLayer(TKxDisplayMaps *DisplayMapsOwner);
    ~TMapTileLayer() override;

    TMapTile *AcquireTile(int X, int Y, int Z) const;
    TMapTile *CreateTile(int X, int Y, int Z);
    virtual void PaintTile(QPainter &painter, const QRectF &TileRect, int X, int Y, int Z, int TileCounter);
    TRectF GetTileBBoxLonLat(int X, int Y, int Z) const;

    // The URL of a new tile; deals out the next "$Switch" value.
    QString BuildTileURL(int X, int Y, int Z);

    // Opens (or creates) the layer's MBTiles store; reports and leaves CacheActive false on failure.
    void CacheInitMbTiles();
    void CacheClose();
    QString CacheFilePath() const;

    // Drops loaded tiles whose zoom is further than one level from `zoom`.
    void DropTilesAwayFromZoom(int zoom);
    void DropTile(const TMapTileRecord &key);
    std::int64_t LoadedImageBytes() const;
    int TileCount() const { return static_cast<int>(TileIndex.size()); }

    std::shared_ptr<TMbTilesStore> CacheDB;
    std::unordered_map<TMapTileRecord, std::unique_ptr<TMapTile>, TMapTileRecordHash> TileIndex;
    QString CacheFileName;
    QString SourceURL;
    QString LayerNameWMS;
    QString LayerFormatWMS;
    QString SourceURLSwitch;
    std::int32_t SourceURLCurrentSwitch = 1;

private:
    void CancelTileTasks();
    void QueueTileTask(TMapTile &tile, const QString &url);
    void OnTileDone(const TMapTileRecord &key, TPoolTask &Task);

    std::shared_ptr<int> FAlive = std::make_shared<int>(0); // completions check it is still there
    bool FOpenFailureReported = false;
};
