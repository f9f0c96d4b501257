#include "TileLoading.h"

std::atomic<bool> OnlineMode{true};
std::atomic<bool> TileLoadingShuttingDown{false};
