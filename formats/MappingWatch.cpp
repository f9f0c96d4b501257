#include "MappingWatch.h"

#include <atomic>
#include <cstdint>

#if defined(__unix__) || defined(__APPLE__)
#define TORVIX_MAPPING_WATCH 1
#include <cerrno>
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#endif
#endif

namespace {

#if defined(TORVIX_MAPPING_WATCH)

constexpr int SlotCount = 64;

// A watched range. The handler runs on whichever thread faulted, at any moment, so it
// reads slots without a lock: Sequence is odd while a slot's range changes, and a range
// read between two equal even values of it is whole.
struct TSlot {
    std::atomic<bool> Taken{false};
    std::atomic<std::uint64_t> Sequence{0};
    std::atomic<std::uintptr_t> Begin{0};
    std::atomic<std::uintptr_t> End{0};
    std::atomic<bool> Faulted{false};
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<std::uintptr_t>::is_always_lock_free,
              "the signal handler may only use lock-free atomics");

TSlot Slots[SlotCount];
struct sigaction PreviousAction;
std::uintptr_t PageSize = 4096;

bool ReadRange(const TSlot &Slot, std::uintptr_t &Begin, std::uintptr_t &End)
{
    const std::uint64_t before = Slot.Sequence.load();
    if ((before & 1) != 0)
        return false;
    Begin = Slot.Begin.load();
    End = Slot.End.load();
    return Slot.Sequence.load() == before && Begin < End;
}

void WriteRange(TSlot &Slot, std::uintptr_t Begin, std::uintptr_t End)
{
    Slot.Sequence.fetch_add(1);
    Slot.Begin.store(Begin);
    Slot.End.store(End);
    Slot.Faulted.store(false);
    Slot.Sequence.fetch_add(1);
}

// Anonymous zero pages over [From, To) of a mapping, readable as the file's pages were.
bool PutZeroPages(std::uintptr_t From, std::uintptr_t To)
{
    void *at = reinterpret_cast<void *>(From);
    constexpr int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED;
#if defined(__linux__) && defined(SYS_mmap)
    // Straight to the kernel: the sanitizers' wrappers of mmap keep books that are not
    // meant to be touched from inside a signal handler.
    const long result = syscall(SYS_mmap, at, To - From, PROT_READ, flags, -1, 0L);
    return result != -1 && reinterpret_cast<void *>(result) == at;
#else
    return mmap(at, To - From, PROT_READ, flags, -1, 0) == at;
#endif
}

// What would have happened without this handler.
void PassOn(int Signal, siginfo_t *Info, void *Context)
{
    const bool sent = Info->si_code <= 0;
    if ((PreviousAction.sa_flags & SA_SIGINFO) != 0) {
        if (PreviousAction.sa_sigaction != nullptr) {
            PreviousAction.sa_sigaction(Signal, Info, Context);
            return;
        }
    } else if (PreviousAction.sa_handler == SIG_IGN) {
        if (sent)
            return;
    } else if (PreviousAction.sa_handler != SIG_DFL) {
        PreviousAction.sa_handler(Signal);
        return;
    }
    // The default action: a faulting access runs again on return and now ends the
    // program; a signal sent by someone is sent again.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(Signal, &fallback, nullptr);
    if (sent)
        raise(Signal);
}

void OnBusError(int Signal, siginfo_t *Info, void *Context)
{
    const int savedErrno = errno;
    // Only a fault of this thread's own access (not a signal sent by kill) can be answered
    // by making the page readable.
    if (Info->si_code > 0) {
        const auto address = reinterpret_cast<std::uintptr_t>(Info->si_addr);
        for (TSlot &slot : Slots) {
            std::uintptr_t begin = 0;
            std::uintptr_t end = 0;
            if (!ReadRange(slot, begin, end) || address < begin || address >= end)
                continue;
            // Every later page of a shrunk file faults too: one replacement serves them all.
            if (PutZeroPages(address & ~(PageSize - 1), end)) {
                slot.Faulted.store(true);
                errno = savedErrno;
                return;
            }
            break;
        }
    }
    errno = savedErrno;
    PassOn(Signal, Info, Context);
}

bool InstallHandler()
{
    static const bool installed = [] {
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pageSize > 0)
            PageSize = static_cast<std::uintptr_t>(pageSize);
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, &PreviousAction) == 0;
    }();
    return installed;
}

#endif

} // namespace

TMappingWatch::TMappingWatch([[maybe_unused]] const void *Begin, [[maybe_unused]] std::size_t Size)
{
#if defined(TORVIX_MAPPING_WATCH)
    if (Begin == nullptr || Size == 0 || !InstallHandler())
        return;
    for (int i = 0; i < SlotCount; ++i) {
        bool free = false;
        if (!Slots[i].Taken.compare_exchange_strong(free, true))
            continue;
        const auto begin = reinterpret_cast<std::uintptr_t>(Begin);
        WriteRange(Slots[i], begin, begin + Size);
        FSlot = i;
        return;
    }
#endif
}

TMappingWatch::~TMappingWatch()
{
#if defined(TORVIX_MAPPING_WATCH)
    if (FSlot < 0)
        return;
    WriteRange(Slots[FSlot], 0, 0);
    Slots[FSlot].Taken.store(false);
#endif
}

bool TMappingWatch::Faulted() const
{
#if defined(TORVIX_MAPPING_WATCH)
    return FSlot >= 0 && Slots[FSlot].Faulted.load();
#else
    return false;
#endif
}
