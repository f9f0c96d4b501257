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

void TMapTileLayer::CacheInitMbTiles()
{
    const QString path = CacheFilePath();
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
    if (!task || !tile)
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
