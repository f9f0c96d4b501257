#pragma once

#include "PoolManager.h"

// The tile pool: tile tasks sorted by priority, run by TTileWorker threads.
class TTileManager : public TPoolManager {
public:
    TTileManager() { SetSortTasks(true); }

    static bool HasSingleton() { return TPoolManager::HasSingleton<TTileManager>(); }

protected:
    std::unique_ptr<TPoolWorker> CreateWorker() override;
};

// The one tile pool, created on first use; callers never keep the manager.
TTileManager &TilePool();
