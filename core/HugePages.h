#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Asks the kernel to back the whole 2 MiB pages inside [Memory, Memory + Bytes) with huge
// pages. For memory not yet touched: on virtual machines the first touch of each fresh
// page is what a large load spends most on, and a huge page is one touch instead of 512.
// A hint only; elsewhere, or when the kernel declines, nothing changes.
inline void AdviseHugePages([[maybe_unused]] void *Memory, [[maybe_unused]] std::size_t Bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(Memory) + HugePage - 1) & ~(HugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(Memory) + Bytes) & ~(HugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#endif
}
