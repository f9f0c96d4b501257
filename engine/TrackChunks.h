#pragma once

#include "MapRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The bounds of every run of Size consecutive track points. A paint of a part of the
// view (a strip uncovered by a pan, or a view zoomed in on a long track) passes over a
// run lying wholly beyond one edge of what it draws by its first and last point: every
// segment between them stays beyond that edge, so nothing of them could show.
class TTrackChunks {
public:
    static constexpr std::size_t Shift = 6;
    static constexpr std::size_t Size = std::size_t{1} << Shift;

    struct TChunk {
        float West, East, South, North;
        // No track ends before its last point and every coordinate is finite: only such a
        // run may be passed over.
        bool Plain;
    };

    // Made anew when the points changed since the last call: a new Version or count.
    void Update(const std::vector<std::unique_ptr<TMapVectorRecord>> &Points, std::uint64_t Version);
    const std::vector<TChunk> &Chunks() const { return FChunks; }

private:
    std::vector<TChunk> FChunks;
    std::uint64_t FVersion = 0;
    std::size_t FPoints = 0;
    bool FMade = false;
};
