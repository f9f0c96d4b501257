#pragma once

#include "ElevationTileSource.h"
#include "HgtTile.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// Builds an elevation grid file (the format TKxFormatElevation reads) from SRTM tiles.
//
// Grid cells are 1/1200 degree and cell k stands for the sample at exactly k/1200 degrees,
// so a 3 arc-second tile maps onto the grid sample for sample. A 1 arc-second tile gives
// every third sample: those lie exactly on the grid's points, so the grid keeps measured
// heights instead of averages that would flatten peaks and valleys (the grid has no
// interpolation either), and reading a tile stays a cheap pass.
//
// The grid covers the union's bounding box including its northern and eastern edge samples;
// voids are filled from the tile's valid heights, and tiles missing inside the box are 0.

using TGridLog = std::function<void(const QString &Line)>;

struct TPlannedTile {
    std::size_t Index = 0; // in the source's list
    QString Name;          // the entry's name, for the log
    THgtTile Tile;
    int Samples = 0; // per side, as the listed size says
};

struct TElevationGridPlan {
    // A larger grid would not be sane to hold: the program keeps the grid whole in memory.
    static constexpr std::int64_t MaxFileBytes = std::int64_t{1} << 30;

    std::vector<TPlannedTile> Tiles;
    // The union's outer edges in whole degrees.
    int South = 0, West = 0, North = 0, East = 0;

    bool Empty() const { return Tiles.empty(); }
    std::int32_t Left() const { return West * 1200; }
    std::int32_t Right() const { return East * 1200; }
    std::int32_t Bottom() const { return South * 1200; }
    std::int32_t Top() const { return North * 1200; }
    std::int64_t Width() const { return std::int64_t{Right()} - Left() + 1; }
    std::int64_t Height() const { return std::int64_t{Top()} - Bottom() + 1; }
    std::int64_t FileBytes() const;
    bool TooLarge() const { return FileBytes() > MaxFileBytes; }
    // "N47E016-N49E022.ele": the south-western and the north-eastern tile; one tile's name alone.
    QString DefaultFileName() const;
};

// Sorts the listed entries into the tiles to read. Entries that are no tile (a name that is
// not a tile name, a size of neither resolution) or repeat a tile already listed are logged
// and skipped; so is the whole union when its grid would be too large.
TElevationGridPlan PlanElevationGrid(const std::vector<TElevationTileEntry> &Entries, const TGridLog &Log);

struct TGridBuildResult {
    bool Written = false;
    int TilesRead = 0;
    std::int64_t VoidsFilled = 0;
    std::int64_t TileBytes = 0; // bytes of tile data read
    std::int64_t Milliseconds = 0;
};

// Reads the plan's tiles and writes the grid to OutputFile at once or not at all: a failure,
// or Cancel set, leaves any earlier file of that name as it was. Logs each tile read, the
// voids filled, the grid's bounds, size and the time taken; every failure is logged, never
// thrown.
TGridBuildResult BuildElevationGrid(const TElevationGridPlan &Plan, TElevationTileSource &Source,
                                    const QString &OutputFile, const TGridLog &Log,
                                    const std::atomic<bool> *Cancel = nullptr);

// Lists, plans and builds in one go.
TGridBuildResult BuildElevationGrid(TElevationTileSource &Source, const QString &OutputFile, const TGridLog &Log,
                                    const std::atomic<bool> *Cancel = nullptr);
