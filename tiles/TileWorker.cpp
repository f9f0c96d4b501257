#include "TileWorker.h"

#include "ImageIntegrity.h"

#include "CacheClock.h"
#include "HttpProxySettings.h"
#include "ProgramUserAgent.h"
#include "TileCachePolicy.h"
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
    const bool cached = task.LoadFromCache() &&
                        (task.Seeding ? IsWholeImage(task.ResponseData) : task.Image.loadFromData(task.ResponseData));
    if (!cached)
        task.ResponseData.clear();
    if (task.IsOpenedFileTile()) {
        task.LoadedState = cached ? TMapTileLoadedState::mtlsCache : TMapTileLoadedState::mtlsNotLoaded;
        return cached; // opened files are never fetched
    }
    if (task.Seeding)
        return SeedTile(task, cached);
    if (cached) {
        task.LoadedState = TMapTileLoadedState::mtlsCache;
        if (!OnlineMode || TileCachePolicy::IsFresh(task.CachedRow(), task.CacheRefreshAfterDays, CacheNowUnix()))
            return true;
        return ShowCachedThenRevalidate(task);
    }
    if (OnlineMode && LoadFromHTTP(task, {}, nullptr) == TFetch::NewTile) {
        task.LoadedState = TMapTileLoadedState::mtlsOnline;
        return true;
    }
    return false;
}

bool TTileWorker::ShowCachedThenRevalidate(TTilePoolTask &task)
{
    FireEvent([](TPoolTask &Clone, TPoolTask &Context) { Clone.OnDone()(Context); },
              [](const TPoolTask &Queued) { return static_cast<bool>(Queued.OnDone()); });
    const TTileValidators validators = task.CachedRow().Validators;
    TTileValidators answered;
    const TFetch fetched = LoadFromHTTP(task, validators, &answered);
    if (fetched == TFetch::NewTile) {
        task.LoadedState = TMapTileLoadedState::mtlsOnline;
        return true;
    }
    if (fetched == TFetch::NotModified) {
        try {
            task.SaveToCache(TileCachePolicy::Renewed(task.CachedRow(), answered, CacheNowUnix()));
        } catch (...) {
            // Not renewed: the tile is asked about again next time, and stays on screen.
        }
    }
    // The tile on screen stays: the end of the task brings no new image.
    task.LoadedState = TMapTileLoadedState::mtlsCache;
    task.ResponseData.clear();
    task.Image = QImage();
    return true;
}

bool TTileWorker::SeedTile(TTilePoolTask &task, bool cached)
{
    bool success = false;
    if (cached && TileCachePolicy::IsFresh(task.CachedRow(), task.CacheRefreshAfterDays, CacheNowUnix())) {
        task.LoadedState = TMapTileLoadedState::mtlsCache;
        success = true;
    } else if (OnlineMode) {
        TTileValidators answered;
        const TFetch fetched = LoadFromHTTP(task, cached ? task.CachedRow().Validators : TTileValidators{}, &answered);
        if (fetched == TFetch::NewTile) {
            task.LoadedState = TMapTileLoadedState::mtlsOnline;
            task.SeedBytes = task.ResponseData.size();
            success = true;
        } else if (fetched == TFetch::NotModified) {
            task.SaveToCache(TileCachePolicy::Renewed(task.CachedRow(), answered, CacheNowUnix()));
            task.LoadedState = TMapTileLoadedState::mtlsCache;
            success = true;
        }
    }
    // Released inline (not by clear() inside Qt) so that ThreadSanitizer sees the count
    // the cache's writer shares with it.
    task.ResponseData = QByteArray();
    task.Image = QImage();
    return success;
}

TTileWorker::TFetch TTileWorker::LoadFromHTTP(TTilePoolTask &task, const TTileValidators &validators,
                                              TTileValidators *answered)
{
    const auto now = TTileFailures::TClock::now();
    if (!FFailures->MayFetch(task.FURL, now))
        return TFetch::Failed; // still waiting after a failure, or the server has no such tile
    std::optional<THostSessions::TLease> lease =
        FSessions->Acquire(task.FURL, MaxConnectionsPerHost.load(), [this] { return Canceled(); });
    if (!lease)
        return TFetch::Failed;
    THttpSession &session = lease->Session();
    session.SetUserAgent(ProgramUserAgent());
    session.SetProxy(HttpProxySettings());
    session.SetProgress([this](THttpDirection, std::int64_t, std::int64_t) { return !Canceled(); });
    session.SetTotalTimeout(std::chrono::milliseconds(TileFetchLimits().TotalTimeMs.load()));
    session.SetMaxBodySize(static_cast<qsizetype>(TileFetchLimits().MaxBodyBytes.load()));
    const QList<QByteArray> conditions = TileCachePolicy::ConditionalHeaders(validators);
    const THttpResult result = session.Get(task.FURL, FBody, conditions);
    session.SetProgress({}); // the next worker to lease it brings its own
    if (Canceled())
        return TFetch::Failed; // given up by us, not failed by the server
    task.ServerContact = result.Received || result.StatusCode != 0 ? TTileServerContact::Answered
                                                                  : TTileServerContact::Unreachable;
    const auto header = [&session](QByteArrayView name) { return session.ResponseHeader(name); };
    const TTileValidators said = TileCachePolicy::FromResponse(header, CacheNowUnix());
    // The connection goes back before the image is decoded and stored: another worker
    // uses it meanwhile.
    lease.reset();
    if (result.Received && result.StatusCode == 304 && !conditions.isEmpty()) {
        FFailures->Succeeded(task.FURL);
        if (answered)
            *answered = said;
        return TFetch::NotModified;
    }
    // A captive portal's page or a truncated body comes with a 2xx status too: only what
    // decodes as an image is a tile, is stored and replaces what the cache had. A bulk
    // download, which shows nothing, checks the image's structure instead: decoding would
    // cost it several times the transfer.
    QImage image;
    if (!IsGoodAnswer(result, FBody) || !(task.Seeding ? IsWholeImage(FBody) : image.loadFromData(FBody))) {
        FFailures->Failed(task.FURL, result.Received && result.StatusCode == 404, now);
        return TFetch::Failed;
    }
    FFailures->Succeeded(task.FURL);
    // A copy of its own: the buffer is reused for the next tile while the cache's writer
    // may still read the bytes, and a shared buffer would be written under it.
    task.ResponseData = QByteArray(FBody.constData(), FBody.size());
    task.Image = std::move(image);
    try {
        task.SaveToCache(said);
    } catch (...) {
        // A cache that cannot take the tile (disk full, damaged file) must not hide it.
    }
    return TileLoadingShuttingDown ? TFetch::Failed : TFetch::NewTile;
}
