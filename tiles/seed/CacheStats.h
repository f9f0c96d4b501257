#pragma once

#include "SeedTileSet.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TMbTilesStore;

// What a tile cache holds, read through a connection of its own.
struct TCacheStats {
    std::int64_t Tiles = 0;
    std::int64_t TileBytes = 0; // the tiles' bytes
    std::int64_t FileBytes = 0; // the file with its log, as the disk sees it
};

// None when Path is no readable cache.
std::optional<TCacheStats> ReadCacheStats(const QString &Path);

// Removes every tile of the cache at Path in one transaction: a map or a download writing
// into it meanwhile waits for it, and sees either all tiles or none. The file then gives
// the space back when nothing else uses it. False with the reason when it failed.
bool EmptyCache(const QString &Path, QString *Why = nullptr);

// How many of Tiles the store holds and are still fresh; stops early (with what it
// counted) once Stop is set.
std::int64_t CountFreshTiles(const TMbTilesStore &Store, const std::vector<TSeedTile> &Tiles, int RefreshAfterDays,
                             const std::atomic<bool> &Stop);
