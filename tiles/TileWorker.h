#pragma once

#include "HostSessions.h"
#include "PoolWorker.h"
#include "TileFailures.h"
#include "TileValidators.h"

#include <QByteArray>

#include <memory>

class TTilePoolTask;

// A tile pool thread. Its HTTP sessions come from the pool's shared sessions, kept alive
// between tiles, so tiles from the same server reuse a connection (and its TLS
// handshake), and one host never gets more connections than it allows.
class TTileWorker : public TPoolWorker {
public:
    explicit TTileWorker(TPoolManager &Owner);

protected:
    void ExecuteTask() override;

private:
    enum class TFetch { Failed, NewTile, NotModified };
    // Fetches the tile into the task and stores it. With validators the server is asked
    // whether the cached tile is still current; NotModified then renews it in the cache.
    // What a 304 said about the tile goes to Answered.
    TFetch LoadFromHTTP(TTilePoolTask &Task, const TTileValidators &Validators, TTileValidators *Answered);
    bool LoadTile(TTilePoolTask &Task);
    // A stale cached tile goes on screen before it is re-validated.
    bool ShowCachedThenRevalidate(TTilePoolTask &Task);
    bool SeedTile(TTilePoolTask &Task, bool Cached);

    const std::shared_ptr<THostSessions> FSessions;
    const std::shared_ptr<TTileFailures> FFailures;
    QByteArray FBody; // reused between tiles
};
