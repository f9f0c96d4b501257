/*
 * Collects procedures posted to one serving thread under a lock; Execute takes the whole list out
 * and runs it outside the lock, and CloseIfEmpty lets the server stop only when nothing is
 * pending.
 */
#include "ThreadProcedures.h"

#include "HandlerFailure.h"

TThreadProcedures::TThreadProcedures(TAutoResetEvent *ChangedSignal)
    : FOwnChangedSignal(ChangedSignal ? nullptr : std::make_unique<TAutoResetEvent>()),
      FChangedSignal(ChangedSignal ? ChangedSignal : FOwnChangedSignal.get())
{
}

bool TThreadProcedures::Add(TThreadProcedure Procedure)
{
    {
        std::lock_guard Lock(FProceduresLock);
        if (FClosed)
            return false;
        FProcedures.push_back(std::move(Procedure));
    }
    FChangedSignal->Set();
    return true;
}

int TThreadProcedures::Execute()
{
    std::vector<TThreadProcedure> Taken;
    {
        std::lock_guard Lock(FProceduresLock);
        // Swapped out so the procedures run unlocked and may post more, which wait for the next
        // Execute.
        Taken.swap(FProcedures);
    }
    for (TThreadProcedure &Procedure : Taken)
        RunGuarded(Procedure, "pool request");
    return static_cast<int>(Taken.size());
}

bool TThreadProcedures::CloseIfEmpty()
{
    std::lock_guard Lock(FProceduresLock);
    if (!FProcedures.empty())
        return false;
    FClosed = true;
    return true;
}

bool TThreadProcedures::Closed() const
{
    std::lock_guard Lock(FProceduresLock);
    return FClosed;
}
