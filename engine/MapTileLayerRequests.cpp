// What a tile layer still asks of the tile pool between paints: requests of tiles that
// left the view are dropped before a worker takes them, the rest follow the newest paint's
// order, and failed tiles in view are asked again once their wait is over.
#include "MapTileLayer.h"

#include "KxDisplayMaps.h"
#include "TileLoading.h"
#include "TileManager.h"
#include "TilePoolTask.h"

#include <QTimer>

#include <algorithm>
#include <unordered_map>

namespace {
using TClock = std::chrono::steady_clock;
using TUrgencies = std::unordered_map<TMapTileRecord, std::int64_t, TMapTileRecordHash>;
} // namespace

void TMapTileLayer::ForgetQueued(const TMapTileRecord &key)
{
    const auto found = std::find(FQueued.begin(), FQueued.end(), key);
    if (found == FQueued.end())
        return;
    *found = FQueued.back();
    FQueued.pop_back();
}

void TMapTileLayer::AfterPaint(std::uint64_t PaintCount)
{
    if (FEarliestRetry != TClock::time_point::max())
        ArmRetryTimer(FEarliestRetry);
    FEarliestRetry = TClock::time_point::max();
    if (FQueued.empty() || !TTileManager::HasSingleton())
        return;
    auto keep = std::make_shared<TUrgencies>();
    keep->reserve(FQueued.size());
    std::erase_if(FQueued, [&](const TMapTileRecord &key) {
        const auto found = TileIndex.find(key);
        if (found == TileIndex.end() || found->second->Request != TMapTileRequest::Queued)
            return true;
        const TMapTile &tile = *found->second;
        if (tile.LastPaint == PaintCount) {
            keep->emplace(key, TileUrgency(tile.LastPaint, tile.LastPaintOrder));
            return false;
        }
        // Out of view: the tile goes with its request, and comes back new when painted again.
        TileIndex.erase(found);
        return true;
    });
    // Posted after every task this paint queued: whatever task of the layer is still
    // waiting and not kept belongs to a tile that left the view.
    TilePool().ReviseQueuedTasks(this, [keep](TPoolTask &Task) {
        const auto *task = dynamic_cast<const TTilePoolTask *>(&Task);
        if (!task)
            return true;
        const auto found = keep->find(TMapTileRecord{task->X, task->Y, task->Z});
        if (found == keep->end())
            return false;
        Task.SetUrgency(found->second);
        return true;
    });
}

void TMapTileLayer::ScheduleRetry(TMapTile &tile, const TPoolTask &Task)
{
    const auto *task = dynamic_cast<const TTilePoolTask *>(&Task);
    if (LayerType == TMapLayerType::mtlMbTiles || (task && task->IsOpenedFileTile())) {
        tile.Request = TMapTileRequest::Never; // an opened file does not change
        return;
    }
    std::optional<TClock::time_point> next;
    if (TTileManager::HasSingleton())
        next = TilePool().Failures()->NextTry(tile.Url);
    if (!next) // failed without asking the server: offline, or given up
        next = OnlineMode ? TClock::now() + std::chrono::milliseconds(TileFetchLimits().FirstRetryMs.load())
                          : TClock::time_point::max();
    else if (*next == TClock::time_point::max()) {
        tile.Request = TMapTileRequest::Never; // the server does not have it
        return;
    }
    tile.Request = TMapTileRequest::RetryLater;
    tile.RetryAt = *next;
    if (DisplayMaps && tile.LastPaint == DisplayMaps->PaintCount())
        ArmRetryTimer(tile.RetryAt);
}

void TMapTileLayer::RetryIfDue(TMapTile &tile)
{
    if (TClock::now() < tile.RetryAt) {
        FEarliestRetry = std::min(FEarliestRetry, tile.RetryAt);
        return;
    }
    if (!CacheActive)
        CacheInitMbTiles();
    if (CacheActive)
        QueueTileTask(tile);
}

void TMapTileLayer::ArmRetryTimer(TClock::time_point Due)
{
    if (Due == TClock::time_point::max())
        return;
    if (!FRetryTimer) {
        FRetryTimer = std::make_unique<QTimer>();
        FRetryTimer->setSingleShot(true);
        // The paint that follows asks again for the due tiles it draws.
        QObject::connect(FRetryTimer.get(), &QTimer::timeout, [this] {
            if (DisplayMaps)
                DisplayMaps->update();
        });
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(Due - TClock::now()).count();
    const int ms = static_cast<int>(std::clamp<std::int64_t>(wait, 0, 24 * 3600 * 1000)) + 1;
    if (!FRetryTimer->isActive() || FRetryTimer->remainingTime() > ms)
        FRetryTimer->start(ms);
}

void TMapTileLayer::RetryFailedTiles()
{
    for (auto &[key, tile] : TileIndex)
        if (tile->Request == TMapTileRequest::RetryLater)
            tile->RetryAt = TClock::time_point{};
}
