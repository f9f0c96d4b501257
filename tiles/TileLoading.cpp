/*
 * Defines the shared tile-loading flags with their starting values and the one fetch-limits
 * object, created on first use.
 */
#include "TileLoading.h"

std::atomic<bool> OnlineMode{true};
std::atomic<bool> TileLoadingShuttingDown{false};
std::atomic<int> MaxConnectionsPerHost{2};

TTileFetchLimits &TileFetchLimits()
{
    static TTileFetchLimits limits;
    return limits;
}
