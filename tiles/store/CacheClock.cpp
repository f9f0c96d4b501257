/*
 * The system clock's seconds since the epoch plus an atomic shift that moves the cache's time.
 */
#include "CacheClock.h"

#include <chrono>

std::atomic<std::int64_t> CacheClockShiftSeconds{0};

std::int64_t CacheNowUnix()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + CacheClockShiftSeconds.load();
}
