#include "TileWorker.h"

#include "HttpProxySettings.h"
#include "ProgramUserAgent.h"
#include "TileLoading.h"
#include "TileManager.h"
#include "TilePoolTask.h"

namespace {
bool IsGoodAnswer(const THttpResult &result, const QByteArray &body)
{
    // An error page or an empty answer is no tile: storing it would poison the cache.
    return result.Received && result.StatusCode >= 200 && result.StatusCode < 300 && !body.isEmpty();
}
} // namespace

TTileWorker::TTileWorker(TPoolManager &Owner)
    : TPoolWorker(Owner), FSessions(static_cast<TTileManager &>(Owner).Sessions()),
      FFailures(static_cast<TTileManager &>(Owner).Failures())
{
}

void TTileWorker::ExecuteTask()
{
    auto &task = static_cast<TTilePoolTask &>(ContextTask());
    bool success = false;
    try {
        success = LoadTile(task);
    } catch (...) {
        success = false; // a store or network error leaves the tile not loaded
    }
    if (!success) {
        task.LoadedState = TMapTileLoadedState::mtlsNotLoaded;
        task.ResponseData.clear();
        task.Image = QImage();
    }
    DoneTask(success);
}

bool TTileWorker::LoadTile(TTilePoolTask &task)
{
    task.LoadedState = TMapTileLoadedState::mtlsCacheBlank;
    FFailures->NoteOnlineMode(OnlineMode);
    // Bytes that are no image (an error page stored by an older version) are no tile.
    const bool cached = task.LoadFromCache() && task.Image.loadFromData(task.ResponseData);
    if (!cached)
        task.ResponseData.clear();
    if (task.IsOpenedFileTile()) {
        task.LoadedState = cached ? TMapTileLoadedState::mtlsCache : TMapTileLoadedState::mtlsNotLoaded;
        return cached; // opened files are never fetched
    }
    const bool stale = cached && task.CachedDaysOld() && *task.CachedDaysOld() > task.CacheRefreshAfterDays;
    if (cached && !(stale && OnlineMode)) {
        task.LoadedState = TMapTileLoadedState::mtlsCache;
        return true;
    }
    if (OnlineMode && LoadFromHTTP(task)) {
        task.LoadedState = TMapTileLoadedState::mtlsOnline;
        return true;
    }
    if (cached) { // an old tile is better than none when the refresh fails
        task.LoadedState = TMapTileLoadedState::mtlsCache;
        return true;
    }
    return false;
}

bool TTileWorker::LoadFromHTTP(TTilePoolTask &task)
{
    const auto now = TTileFailures::TClock::now();
    if (!FFailures->MayFetch(task.FURL, now))
        return false; // still waiting after a failure, or the server has no such tile
    std::optional<THostSessions::TLease> lease =
        FSessions->Acquire(task.FURL, MaxConnectionsPerHost.load(), [this] { return Canceled(); });
    if (!lease)
        return false;
    THttpSession &session = lease->Session();
    session.SetUserAgent(ProgramUserAgent());
    session.SetProxy(HttpProxySettings());
    session.SetProgress([this](THttpDirection, std::int64_t, std::int64_t) { return !Canceled(); });
    session.SetTotalTimeout(std::chrono::milliseconds(TileFetchLimits().TotalTimeMs.load()));
    session.SetMaxBodySize(static_cast<qsizetype>(TileFetchLimits().MaxBodyBytes.load()));
    const THttpResult result = session.Get(task.FURL, FBody);
    session.SetProgress({}); // the next worker to lease it brings its own
    if (Canceled())
        return false; // given up by us, not failed by the server
    // A captive portal's page or a truncated body comes with a 2xx status too: only what
    // decodes as an image is a tile, is stored and replaces what the cache had.
    QImage image;
    if (!IsGoodAnswer(result, FBody) || !image.loadFromData(FBody)) {
        FFailures->Failed(task.FURL, result.Received && result.StatusCode == 404, now);
        return false;
    }
    FFailures->Succeeded(task.FURL);
    task.ResponseData = FBody;
    task.Image = std::move(image);
    try {
        task.SaveToCache();
    } catch (...) {
        // A cache that cannot take the tile (disk full, damaged file) must not hide it.
    }
    return !TileLoadingShuttingDown;
}
