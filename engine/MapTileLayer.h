#pragma once

#include "GeoTypes.h"
#include "MapLayer.h"
#include "MapTile.h"

#include <QRectF>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

class QPainter;
class QTimer;
class TMbTilesStore;
class TPoolTask;

// A raster layer: a URL template, a WMS server or an MBTiles file, with the tiles of the
// layer that are in memory. Tiles are created the first time a paint needs them.
class TMapTileLayer : public TMapLayer {
public:
    explicit TMapTileLayer(TKxDisplayMaps *DisplayMapsOwner);
    ~TMapTileLayer() override;

    TMapTile *AcquireTile(int X, int Y, int Z) const;
    // PaintOrder: the tile's place in the walk of the paint that needs it, which orders
    // its request among that paint's.
    TMapTile *CreateTile(int X, int Y, int Z, int PaintOrder = 0);
    virtual void PaintTile(QPainter &painter, const QRectF &TileRect, int X, int Y, int Z, int TileCounter);
    TRectF GetTileBBoxLonLat(int X, int Y, int Z) const;
    // Only columns and rows 0 .. 2^Z - 1 of zooms 0 .. 30 exist on a server.
    static bool IsTileInWorld(int X, int Y, int Z);

    // After each paint of the map: requests of tiles the paint did not draw are dropped
    // before a worker takes them, the others are ordered as this paint walked them, and a
    // failed tile in view is looked at again when its wait ends.
    void AfterPaint(std::uint64_t PaintCount);
    // The program is online again: failed tiles are asked again when next painted.
    void RetryFailedTiles();

    // The URL of a new tile; deals out the next "$Switch" value.
    QString BuildTileURL(int X, int Y, int Z);

    // Opens (or creates) the layer's MBTiles store; reports and leaves CacheActive false on failure.
    void CacheInitMbTiles();
    // Makes the layer show the MBTiles file FileName, opened now, read only; throws
    // EKxError when it is no MBTiles file or cannot be opened.
    void OpenMbTilesFile(const QString &FileName);
    // An opened MBTiles file's bounds; NoExtents for every other tile layer.
    TRectF GetExtents() const override;
    // The zooms an opened MBTiles file has tiles for, when it tells them.
    std::optional<std::pair<int, int>> FileZooms() const;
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
    // The cache name an older version gave this layer (a WMS layer's title alone). When the
    // layer's own cache does not exist yet, such a cache is taken over at the first open.
    QString LegacyCacheName;
    QString SourceURL;
    QString LayerNameWMS;
    QString LayerFormatWMS;
    QString SourceURLSwitch;
    std::int32_t SourceURLCurrentSwitch = 1;

private:
    void CancelTileTasks();
    void AdoptLegacyCache(const QString &Own);
    // The newest paint's tiles first, and among them the walk's order: nearest the centre first.
    static std::int64_t TileUrgency(std::uint64_t Paint, int Order)
    {
        return static_cast<std::int64_t>(Paint << 24) - Order;
    }
    void QueueTileTask(TMapTile &tile);
    void OnTileDone(const TMapTileRecord &key, TPoolTask &Task);
    void ScheduleRetry(TMapTile &tile, const TPoolTask &Task);
    void RetryIfDue(TMapTile &tile);
    void ArmRetryTimer(std::chrono::steady_clock::time_point Due);
    void ForgetQueued(const TMapTileRecord &key);

    std::vector<TMapTileRecord> FQueued; // tiles whose task may still wait in the pool
    std::chrono::steady_clock::time_point FEarliestRetry = std::chrono::steady_clock::time_point::max();
    std::unique_ptr<QTimer> FRetryTimer;

    std::shared_ptr<int> FAlive = std::make_shared<int>(0); // completions check it is still there
    bool FOpenFailureReported = false;
};
