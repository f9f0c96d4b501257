#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// Whether tiles may be fetched from the network; the main window's online button sets it.
// Tasks that are already past their network step are not affected.
extern std::atomic<bool> OnlineMode;

// Set by the map control just before it stops the pools: tasks still running then leave
// the tile stores alone and end as not loaded.
extern std::atomic<bool> TileLoadingShuttingDown;

// Connections the tile workers may hold to one host at a time (the Options setting
// MaxConnectionsPerHost). Public tile servers allow two; values below 1 count as 1.
extern std::atomic<int> MaxConnectionsPerHost;

// How long and how much a tile fetch may take, and how long a failed tile waits before it
// is asked of its server again. Changeable so that tests need not wait the real times.
struct TTileFetchLimits {
    std::atomic<std::int64_t> TotalTimeMs{90'000};      // one request, trickle or not
    std::atomic<std::int64_t> MaxBodyBytes{16 << 20};   // one tile's answer
    std::atomic<std::int64_t> FirstRetryMs{30'000};     // after the first failure
    std::atomic<std::int64_t> LongestRetryMs{600'000};  // the doubling stops here
};
TTileFetchLimits &TileFetchLimits();
