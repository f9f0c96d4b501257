#pragma once

#include "HostSessions.h"
#include "PoolManager.h"

#include <memory>

// The tile pool: tile tasks sorted by priority, run by TTileWorker threads.
class TTileManager : public TPoolManager {
public:
    TTileManager() { SetSortTasks(true); }

    static bool HasSingleton() { return TPoolManager::HasSingleton<TTileManager>(); }

    // The HTTP sessions of all tile workers, shared so that one host gets at most
    // MaxConnectionsPerHost connections however many workers fetch from it.
    const std::shared_ptr<THostSessions> &Sessions() const { return FSessions; }

protected:
    std::unique_ptr<TPoolWorker> CreateWorker() override;

private:
    const std::shared_ptr<THostSessions> FSessions = std::make_shared<THostSessions>();
};

// The one tile pool, created on first use; callers never keep the manager.
TTileManager &TilePool();
