#pragma once

#include "AutoResetEvent.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using TThreadProcedure = std::function<void()>;

// Requests posted to one thread by any other, run later by that thread in the order they
// were posted. Adding sets the changed-signal so the serving thread wakes up.
class TThreadProcedures {
public:
    // Without an outside signal the list makes and owns its own.
    explicit TThreadProcedures(TAutoResetEvent *ChangedSignal = nullptr);
    TThreadProcedures(const TThreadProcedures &) = delete;
    TThreadProcedures &operator=(const TThreadProcedures &) = delete;

    // Answers false, and keeps nothing, once the list has been closed.
    bool Add(TThreadProcedure Procedure);
    // Runs everything posted so far, oldest first, and answers how many ran. A procedure
    // that throws does not stop the ones after it: each of them may be a thread waiting
    // for its answer.
    int Execute();
    // Closes the list if nothing is pending, so the serving thread can end without
    // dropping a request that raced with its decision. Answers whether it closed.
    bool CloseIfEmpty();
    bool Closed() const;

    TAutoResetEvent &ChangedSignal() { return *FChangedSignal; }

private:
    std::unique_ptr<TAutoResetEvent> FOwnChangedSignal;
    TAutoResetEvent *FChangedSignal;
    mutable std::mutex FProceduresLock;
    std::vector<TThreadProcedure> FProcedures;
    bool FClosed = false;
};
