#pragma once

#include "HostSessions.h"
#include "PoolManager.h"
#include "TileFailures.h"

#include <memory>

// The tile pool: tile tasks sorted by priority, run by TTileWorker threads.
class TTileManager : public TPoolManager {
public:
    TTileManager() { SetSortTasks(true); }

    static bool HasSingleton() { return TPoolManager::HasSingleton<TTileManager>(); }

    // The HTTP sessions of all tile workers, shared so that one host gets at most
    // MaxConnectionsPerHost connections however many workers fetch from it.
    const std::shared_ptr<THostSessions> &Sessions() const { return FSessions; }
    // The tiles that failed in this session, shared by the workers.
    const std::shared_ptr<TTileFailures> &Failures() const { return FFailures; }

protected:
    std::unique_ptr<TPoolWorker> CreateWorker() override;

private:
    const std::shared_ptr<THostSessions> FSessions = std::make_shared<THostSessions>();
    const std::shared_ptr<TTileFailures> FFailures = std::make_shared<TTileFailures>();
};

// The one tile pool, created on first use; callers never keep the manager.
TTileManager &TilePool();
