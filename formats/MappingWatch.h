#pragma once

#include <cstddef>

// Keeps a read-only file mapping readable whatever happens to the file while it is read.
//
// A page of a mapped file that was cut shorter, or whose bytes the disk or the network
// could not deliver, raises SIGBUS on the thread that touches it, and the default action
// ends the program. While a watch is active, such a fault inside its range instead puts
// zero-filled pages over the rest of the range and lets the access go on: every reader,
// on every thread, then reads zeros (bytes any reader already copes with) to its normal
// end, and the owner learns from Faulted() that the bytes were not the file's. Nothing
// unwinds the faulting thread, so no destructor or lock is skipped. SIGBUS outside every
// watched range goes to the handler that was there before, or ends the program as usual.
class TMappingWatch {
public:
    TMappingWatch(const void *Begin, std::size_t Size);
    ~TMappingWatch();
    TMappingWatch(const TMappingWatch &) = delete;
    TMappingWatch &operator=(const TMappingWatch &) = delete;

    // False where faults cannot be caught (no such signal, or every watch slot is taken):
    // the owner must then not rely on the mapping.
    bool Active() const { return FSlot >= 0; }
    // Some page of the range could not be read since the watch began.
    bool Faulted() const;

private:
    int FSlot = -1;
};
