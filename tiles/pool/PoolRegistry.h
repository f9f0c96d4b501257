#pragma once

#include "PoolManager.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

// The process-wide list of pool singletons and of their demand procedures. It owns the
// live managers; a manager leaves it on the main thread once its thread has ended.
class TPoolRegistry {
public:
    using TFactory = TPoolManager::TFactory;
    using TDemandProc = TPoolManager::TDemandProc;

    // Never destroyed: pool threads may outlive static destruction.
    static TPoolRegistry &Instance();

    TPoolManager &Singleton(std::type_index Type, const TFactory &Factory);
    bool HasSingleton(std::type_index Type);
    void RegisterDemandProc(std::type_index Type, TDemandProc DemandProc);
    void TerminateAll(bool Wait);
    // Main thread, posted by a manager as its thread ends: joins and frees it.
    void ManagerEnded(TPoolManager &Manager);
    // The instance that takes over from Ended, which no longer accepts requests; null
    // when Ended was not made here.
    TPoolManager *Successor(const TPoolManager &Ended);

private:
    struct TSlot {
        std::uint64_t Id = 0;
        std::type_index Type;
        TFactory Factory;
        std::unique_ptr<TPoolManager> Manager;
    };

    TPoolRegistry() = default;
    TSlot *FindLive(std::type_index Type);
    bool AnyAlive(const std::vector<std::uint64_t> &Ids);

    // Recursive: a demand procedure may itself ask for a pool.
    std::recursive_mutex FLock;
    std::vector<TSlot> FSlots;
    std::vector<std::pair<std::type_index, TDemandProc>> FDemandProcs;
    std::uint64_t FNextId = 1;
};
