#pragma once

#include "HostSessions.h"
#include "PoolWorker.h"
#include "TileFailures.h"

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
    // Fetches the tile into the task and stores it; false for no usable answer.
    bool LoadFromHTTP(TTilePoolTask &Task);
    bool LoadTile(TTilePoolTask &Task);

    const std::shared_ptr<THostSessions> FSessions;
    const std::shared_ptr<TTileFailures> FFailures;
    QByteArray FBody; // reused between tiles
};
