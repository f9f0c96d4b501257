#pragma once

#include "HttpSession.h"
#include "PoolWorker.h"

#include <cstdint>

class THTTPTask;

// The request pool's thread; its client lives as long as the worker, so requests reuse
// connections.
class THTTPWorker : public TPoolWorker {
public:
    explicit THTTPWorker(TPoolManager &Owner);

    THttpSession &Client() { return FClient; }

protected:
    void ExecuteTask() override;

private:
    bool Transfer(THTTPTask &Task);
    bool TransferToFile(THTTPTask &Task);
    bool ReportProgress(THttpDirection Direction, std::int64_t Count, std::int64_t Total);

    THttpSession FClient;
    std::int64_t FLastReported[2] = {-1, -1}; // per direction, to skip idle repeats
};
