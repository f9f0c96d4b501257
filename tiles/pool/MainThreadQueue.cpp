#include "MainThreadQueue.h"

#include "HandlerFailure.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

bool IsQtMainThread()
{
    const QCoreApplication *App = QCoreApplication::instance();
    return !App || QThread::currentThread() == App->thread();
}

} // namespace

TMainThreadQueue &TMainThreadQueue::Instance()
{
    static TMainThreadQueue &Queue = *new TMainThreadQueue();
    Queue.EnsureWakeUp();
    return Queue;
}

TMainThreadQueue::TMainThreadQueue() : FWakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

bool TMainThreadQueue::IsMainThread()
{
    const TMainThreadQueue &Queue = Instance();
    // The id is learnt on the main thread itself; asking Qt from a pool thread would
    // make Qt adopt that thread.
    if (Queue.FMainIdKnown.load() && QCoreApplication::instance())
        return std::this_thread::get_id() == Queue.FMainId;
    return IsQtMainThread();
}

void TMainThreadQueue::EnsureWakeUp()
{
    if (FWakeUpScheduled.load())
        return;
    QCoreApplication *App = QCoreApplication::instance();
    if (!App || FWakeFd < 0)
        return;
    if (IsQtMainThread()) {
        CreateWakeUp();
        return;
    }
    // A socket notifier must be made on the thread whose loop watches it.
    if (!FWakeUpScheduled.exchange(true))
        QMetaObject::invokeMethod(App, [this] { CreateWakeUp(); Drain(); }, Qt::QueuedConnection);
}

void TMainThreadQueue::CreateWakeUp()
{
    if (!FMainIdKnown.load()) {
        FMainId = std::this_thread::get_id();
        FMainIdKnown.store(true);
    }
    if (!FNotifier) {
        QCoreApplication *App = QCoreApplication::instance();
        FNotifier = new QSocketNotifier(FWakeFd, QSocketNotifier::Read, App);
        QObject::connect(FNotifier, &QSocketNotifier::activated, App, [this] { OnWakeUp(); });
        // The notifier goes with the application; a later application gets a new one.
        QObject::connect(App, &QObject::destroyed, [this] {
            FWakeUpScheduled.store(false);
            FMainIdKnown.store(false);
        });
    }
    FWakeUpScheduled.store(true);
}

void TMainThreadQueue::Post(std::function<void()> Procedure)
{
    bool WasEmpty = false;
    {
        std::lock_guard Lock(FLock);
        WasEmpty = FQueue.empty();
        FQueue.push_back(std::move(Procedure));
        ++FPostedCount;
        FPosted.notify_all();
    }
    // One wake-up per batch is enough: the main thread empties the whole queue each time.
    if (WasEmpty)
        WakeUp();
}

void TMainThreadQueue::WakeUp()
{
    if (FWakeFd < 0) {
        // No eventfd to be had (descriptors exhausted): fall back on Qt's own queue.
        if (QCoreApplication *App = QCoreApplication::instance())
            QMetaObject::invokeMethod(App, [this] { Drain(); }, Qt::QueuedConnection);
        return;
    }
    const std::uint64_t One = 1;
    [[maybe_unused]] const ssize_t Written = write(FWakeFd, &One, sizeof One);
}

void TMainThreadQueue::OnWakeUp()
{
    std::uint64_t Count = 0;
    [[maybe_unused]] const ssize_t Read = read(FWakeFd, &Count, sizeof Count);
    Drain();
}

void TMainThreadQueue::RunAndWait(const std::function<void()> &Procedure)
{
    if (IsMainThread()) {
        RunGuarded(Procedure, "main-thread hand-over", TFailureReport::ShowUser);
        return;
    }
    std::mutex DoneLock;
    std::condition_variable DoneChanged;
    bool Done = false;
    Post([&] {
        RunGuarded(Procedure, "main-thread hand-over", TFailureReport::ShowUser);
        // Notify under the lock: the waiter owns these objects and may leave at once.
        std::lock_guard Lock(DoneLock);
        Done = true;
        DoneChanged.notify_one();
    });
    std::unique_lock Lock(DoneLock);
    DoneChanged.wait(Lock, [&] { return Done; });
}

int TMainThreadQueue::Drain()
{
    int Ran = 0;
    for (;;) {
        std::deque<std::function<void()>> Taken;
        {
            std::lock_guard Lock(FLock);
            Taken.swap(FQueue);
        }
        if (Taken.empty())
            return Ran;
        for (const std::function<void()> &Procedure : Taken)
            RunGuarded(Procedure, "main-thread hand-over", TFailureReport::ShowUser);
        Ran += static_cast<int>(Taken.size());
    }
}

void TMainThreadQueue::WaitForPost(std::chrono::milliseconds Timeout)
{
    std::unique_lock Lock(FLock);
    FPosted.wait_for(Lock, Timeout, [this] { return !FQueue.empty(); });
}
