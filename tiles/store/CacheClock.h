#pragma once

#include <atomic>
#include <cstdint>

// The time by which cached tiles are stamped and judged fresh or stale, in seconds since
// 1970 UTC. Tests move it forward instead of waiting hours or days.
extern std::atomic<std::int64_t> CacheClockShiftSeconds;
std::int64_t CacheNowUnix();
