#pragma once

#include <atomic>

// Whether tiles may be fetched from the network; the main window's online button sets it.
// Tasks that are already past their network step are not affected.
extern std::atomic<bool> OnlineMode;

// Set by the map control just before it stops the pools: tasks still running then leave
// the tile stores alone and end as not loaded.
extern std::atomic<bool> TileLoadingShuttingDown;

// Connections the tile workers may hold to one host at a time (the Options setting
// MaxConnectionsPerHost). Public tile servers allow two; values below 1 count as 1.
extern std::atomic<int> MaxConnectionsPerHost;
