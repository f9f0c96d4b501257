/*
 * Keeps one live pool manager for each exact type in reusable slots. It creates the manager on
 * first request and hands later requests to it until the manager closes its request list.
 * Singleton builds the manager, applies any demand procedure registered for its type, and starts
 * it. When the manager's thread ends, ManagerEnded runs on the main thread through the main-thread
 * queue, takes the manager out of its slot and joins it, leaving the slot free for reuse. Each
 * slot carries a fresh id, so TerminateAll waits for exactly the managers it terminated while it
 * serves the queue they report through.
 */
#include "PoolRegistry.h"

#include "MainThreadQueue.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

TPoolRegistry &TPoolRegistry::Instance()
{
    // Allocated with new and never deleted here, so pool threads still running during exit can
    // reach it.
    static TPoolRegistry &Registry = *new TPoolRegistry();
    return Registry;
}

TPoolRegistry::TSlot *TPoolRegistry::FindLive(std::type_index Type)
{
    // A manager that has closed its request list is on its way out; it is not the
    // singleton any more even though its slot is not cleared yet.
    for (TSlot &Slot : FSlots)
        if (Slot.Manager && Slot.Type == Type && !Slot.Manager->FContextProcedures.Closed())
            return &Slot;
    return nullptr;
}

TPoolManager &TPoolRegistry::Singleton(std::type_index Type, const TFactory &Factory)
{
    // Learn the main thread while we are likely on it.
    TMainThreadQueue::Instance();
    std::lock_guard Lock(FLock);
    if (TSlot *Live = FindLive(Type))
        return *Live->Manager;
    std::unique_ptr<TPoolManager> Manager = Factory();
    const auto Demand = std::find_if(FDemandProcs.begin(), FDemandProcs.end(),
                                     [Type](const auto &Entry) { return Entry.first == Type; });
    if (Demand != FDemandProcs.end()) {
        Manager->FDemandMode = true;
        // Runs before Start, so the demand procedure's settings are in place before the manager
        // thread runs.
        Demand->second(*Manager);
    }
    Manager->Start();
    TPoolManager &Result = *Manager;
    // Ids only grow, so a refilled slot never carries its previous id: a slot emptied by id 3
    // gets, say, id 7, and TerminateAll waiting on 3 does not wait for the new manager.
    TSlot Slot{FNextId++, Type, Factory, std::move(Manager)};
    // Slots emptied by ManagerEnded are refilled before the list grows.
    const auto Empty = std::find_if(FSlots.begin(), FSlots.end(), [](const TSlot &S) { return !S.Manager; });
    if (Empty != FSlots.end())
        *Empty = std::move(Slot);
    else
        FSlots.push_back(std::move(Slot));
    return Result;
}

bool TPoolRegistry::HasSingleton(std::type_index Type)
{
    std::lock_guard Lock(FLock);
    return FindLive(Type) != nullptr;
}

void TPoolRegistry::RegisterDemandProc(std::type_index Type, TDemandProc DemandProc)
{
    // Called for its side effect: reached on the main thread, the queue records that thread's id.
    TMainThreadQueue::Instance();
    std::lock_guard Lock(FLock);
    std::erase_if(FDemandProcs, [Type](const auto &Entry) { return Entry.first == Type; });
    // An empty procedure withdraws the registration.
    if (DemandProc)
        FDemandProcs.emplace_back(Type, std::move(DemandProc));
}

void TPoolRegistry::TerminateAll(bool Wait)
{
    if (!TMainThreadQueue::IsMainThread())
        throw std::logic_error("Call TerminateSingletonInstances from the main thread");
    std::vector<std::uint64_t> Ids;
    {
        std::lock_guard Lock(FLock);
        for (TSlot &Slot : FSlots) {
            if (!Slot.Manager)
                continue;
            Ids.push_back(Slot.Id);
            // Terminate only posts a request to the manager thread, so this loop does not wait for
            // any thread.
            Slot.Manager->Terminate();
        }
    }
    if (!Wait)
        return;
    // The ending threads hand their last events and their own end over to this thread,
    // so serve them here instead of merely waiting.
    TMainThreadQueue &Queue = TMainThreadQueue::Instance();
    while (AnyAlive(Ids)) {
        // Drain answers 0 when nothing was queued; the loop then sleeps until a post arrives or 50
        // ms pass, and checks again.
        if (Queue.Drain() == 0)
            Queue.WaitForPost(std::chrono::milliseconds(50));
    }
}

bool TPoolRegistry::AnyAlive(const std::vector<std::uint64_t> &Ids)
{
    std::lock_guard Lock(FLock);
    return std::any_of(FSlots.begin(), FSlots.end(), [&Ids](const TSlot &Slot) {
        return Slot.Manager && std::find(Ids.begin(), Ids.end(), Slot.Id) != Ids.end();
    });
}

void TPoolRegistry::ManagerEnded(TPoolManager &Manager)
{
    std::unique_ptr<TPoolManager> Ended;
    {
        std::lock_guard Lock(FLock);
        for (TSlot &Slot : FSlots)
            if (Slot.Manager.get() == &Manager)
                Ended = std::move(Slot.Manager);
    }
    // Joined outside the lock; the manager is destroyed when Ended leaves scope.
    if (Ended)
        Ended->Join();
}

TPoolManager *TPoolRegistry::Successor(const TPoolManager &Ended)
{
    std::lock_guard Lock(FLock);
    for (TSlot &Slot : FSlots) {
        if (Slot.Manager.get() == &Ended) {
            const TFactory Factory = Slot.Factory;
            // The ended manager's closed request list makes FindLive pass it over, so Singleton
            // builds a fresh instance from the same factory.
            return &Singleton(Slot.Type, Factory);
        }
    }
    return nullptr;
}
