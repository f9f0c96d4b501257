// The tile layer's side of a tile's road: its store, and the hand-over of tiles to the
// tile pool and back.
#include "MapTileLayer.h"

#include "KxDisplayMaps.h"
#include "KxError.h"
#include "MbTilesStore.h"
#include "TileManager.h"
#include "TilePoolTask.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
// Failures found while painting are shown after the paint, never from inside it.
void ReportLater(const QString &text)
{
    QMetaObject::invokeMethod(
        qApp, [text] { ShowUserMessage(TUserMessageKind::Error, text); }, Qt::QueuedConnection);
}
} // namespace

QString TMapTileLayer::CacheFilePath() const
{
    if (!CacheFileName.isEmpty())
        return CacheFileName;
    return TMbTilesStore::CachePath(DisplayMaps ? DisplayMaps->CacheFolder : QString(), CacheName);
}

// Older versions named a WMS layer's cache after the service's title alone, so servers
// that share a title shared a cache. Nothing in such a file tells which server its tiles
// came from: the first layer of that title to open its cache after the change takes it
// over, renamed to the layer's own name (which names the server), and a later server of
// the same title finds it gone and starts a cache of its own. A cache another layer of the
// map uses by that name is never taken.
void TMapTileLayer::AdoptLegacyCache(const QString &Own)
{
    const QString folder = DisplayMaps ? DisplayMaps->CacheFolder : QString();
    const QString legacy = TMbTilesStore::CachePath(folder, LegacyCacheName);
    if (legacy == Own || QFileInfo::exists(Own) || !QFileInfo::exists(legacy))
        return;
    if (DisplayMaps) {
        for (int i = 0; i < DisplayMaps->Layers.Count(); ++i) {
            const auto *other = dynamic_cast<const TMapTileLayer *>(DisplayMaps->Layers[i]);
            // Without regard to case: some systems' file names have none.
            if (other && other != this && other->CacheFilePath().compare(legacy, Qt::CaseInsensitive) == 0)
                return;
        }
    }
    // The log goes along: it may hold tiles not yet copied into the file. A log that stays
    // behind costs only those tiles; a file that cannot be renamed leaves a fresh cache.
    if (!QFile::rename(legacy, Own))
        return;
    QFile::rename(legacy + QStringLiteral("-wal"), Own + QStringLiteral("-wal"));
    QFile::remove(legacy + QStringLiteral("-shm")); // rebuilt from the log when opened
}

void TMapTileLayer::CacheInitMbTiles()
{
    const QString path = CacheFilePath();
    if (CacheFileName.isEmpty() && !LegacyCacheName.isEmpty())
        AdoptLegacyCache(path);
    try {
        CacheDB = CacheFileName.isEmpty() ? TMbTilesStore::OpenCache(path) : TMbTilesStore::OpenFile(path);
        CacheActive = true;
        FOpenFailureReported = false;
    } catch (const EKxError &e) {
        CacheDB.reset();
        CacheActive = false;
        // Every new tile retries the store; one report per failure spell is enough.
        if (!FOpenFailureReported)
            ReportLater(e.Message());
        FOpenFailureReported = true;
    }
}

void TMapTileLayer::OpenMbTilesFile(const QString &FileName)
{
    CacheFileName = FileName;
    SourceURL = QStringLiteral("mbtiles:map:$Zoom/$X/$Y");
    LayerType = TMapLayerType::mtlMbTiles;
    Name = QFileInfo(FileName).fileName();
    try {
        CacheDB = TMbTilesStore::OpenFile(FileName);
    } catch (const EKxError &) {
        // The store's own message is about caches; this is about a file the user chose.
        throw EKxError(QFileInfo::exists(FileName) ? QCoreApplication::translate("TMapTileLayer", "The file is no MBTiles file, or it cannot be read.")
                                                   : QCoreApplication::translate("TMapTileLayer", "The file does not exist."));
    }
    CacheActive = true;
    FOpenFailureReported = false;
}

TRectF TMapTileLayer::GetExtents() const
{
    if (CacheDB == nullptr || !CacheDB->Coverage().Bounds)
        return NoExtents;
    const auto &[west, south, east, north] = *CacheDB->Coverage().Bounds;
    return TRectF{static_cast<float>(west), static_cast<float>(north), static_cast<float>(east),
                  static_cast<float>(south)};
}

std::optional<std::pair<int, int>> TMapTileLayer::FileZooms() const
{
    if (CacheDB == nullptr || !CacheDB->Coverage().MinZoom || !CacheDB->Coverage().MaxZoom)
        return std::nullopt;
    return std::pair{*CacheDB->Coverage().MinZoom, *CacheDB->Coverage().MaxZoom};
}

void TMapTileLayer::CacheClose()
{
    // Tasks still running keep their own reference; the connection closes after them.
    CacheDB.reset();
    CacheActive = false;
}

void TMapTileLayer::QueueTileTask(TMapTile &tile)
{
    auto task = std::make_unique<TTilePoolTask>(this);
    task->SetPriority(2);
    task->SetUrgency(TileUrgency(tile.LastPaint, tile.LastPaintOrder));
    task->FURL = tile.Url;
    task->X = tile.X;
    task->Y = tile.Y;
    task->Z = tile.Z;
    task->MbTilesDatabase = CacheDB;
    task->CacheRefreshAfterDays = DisplayMaps ? DisplayMaps->CacheRefreshAfterDays : 0;
    // The layer may be gone when a completion already on its way arrives: it finds the
    // layer through a token that dies with it, and the tile through its key.
    task->SetOnDone([alive = std::weak_ptr<void>(FAlive), layer = this,
                     key = TMapTileRecord{tile.X, tile.Y, tile.Z}](TPoolTask &done) {
        if (!alive.expired())
            layer->OnTileDone(key, done);
    });
    TilePool().AddTask(std::move(task));
    tile.Request = TMapTileRequest::Queued;
    FQueued.push_back(TMapTileRecord{tile.X, tile.Y, tile.Z});
}

void TMapTileLayer::CancelTileTasks()
{
    if (TTileManager::HasSingleton())
        TilePool().CancelTasksByOwner(this);
}

void TMapTileLayer::OnTileDone(const TMapTileRecord &key, TPoolTask &Task)
{
    auto *task = dynamic_cast<TTilePoolTask *>(&Task);
    TMapTile *tile = AcquireTile(key.X, key.Y, key.Z);
    if (!task)
        return;
    if (task->ServerContact != TTileServerContact::NotAsked && DisplayMaps && DisplayMaps->OnTileServerContact)
        DisplayMaps->OnTileServerContact(task->FURL, task->ServerContact == TTileServerContact::Answered);
    if (!tile)
        return;
    ForgetQueued(key);
    // A tile asked for twice (dropped from view while its fetch ran, then back) keeps the
    // image the first answer brought.
    if (task->LoadedState == TMapTileLoadedState::mtlsNotLoaded && tile->Loaded != TMapTileLoadedState::mtlsNotLoaded)
        return;
    tile->Loaded = task->LoadedState;
    if (!task->ResponseData.isEmpty()) {
        // Tile tasks decode on their worker; bytes from elsewhere are decoded here.
        QImage image = task->Image;
        if (!image.isNull() || image.loadFromData(task->ResponseData))
            tile->Bitmap = std::move(image);
        else
            tile->Loaded = TMapTileLoadedState::mtlsNotLoaded; // not an image: nothing to show
    }
    if (tile->Loaded == TMapTileLoadedState::mtlsNotLoaded) {
        ScheduleRetry(*tile, *task);
        return;
    }
    tile->Request = TMapTileRequest::None;
    if (task->ResponseData.isEmpty())
        return;
    const auto bytes = static_cast<std::int64_t>(task->ResponseData.size());
    StatsCacheSize += bytes;
    if (DisplayMaps) {
        DisplayMaps->StatsCacheSize += bytes;
        DisplayMaps->update();
    }
}
