#pragma once

#include "HttpSession.h"
#include "PoolWorker.h"

#include <QByteArray>

class TTilePoolTask;

// A tile pool thread. It keeps one HTTP session for its whole life, so tiles from the same
// server reuse the connection (and its TLS handshake) from one tile to the next.
class TTileWorker : public TPoolWorker {
public:
    explicit TTileWorker(TPoolManager &Owner);

protected:
    void ExecuteTask() override;

private:
    // Fetches the tile into the task and stores it; false for no usable answer.
    bool LoadFromHTTP(TTilePoolTask &Task);
    bool LoadTile(TTilePoolTask &Task);

    THttpSession FSession;
    QByteArray FBody; // reused between tiles
};
