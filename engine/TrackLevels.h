#pragma once

#include "MapRecords.h"
#include "TrackChunks.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Simplified copies of a long track layer's points, one for each scale it is painted at:
// a view zoomed out over millions of points places thousands of them on each pixel, and
// going through every one of them costs far more than a frame may. A copy leaves out each
// point that lies within its tolerance (in degrees, on both axes) of the point kept before
// it, so the line drawn moves by at most twice the tolerance (the copies are made one
// from the next finer one); every track keeps its first and last point, and a point with
// coordinates that are not finite is kept as it is. Copies are made when first asked for
// and dropped when the points change (a new version or count).
class TTrackLevels {
public:
    struct TPoint {
        float X, Y;    // longitude, latitude
        bool EndOfTrack;
    };
    struct TLevel {
        std::vector<TPoint> Points;
        std::vector<TTrackChunks::TChunk> Chunks; // of runs of TTrackChunks::Size points
    };

    // Copies are made for layers with at least this many points; fewer cost little anyway.
    static constexpr std::size_t MinPoints = 50000;

    // The copy for painting with points placed to within Tolerance degrees, or null when
    // the points themselves are to be painted: too few of them, or a copy would not leave
    // out at least half of them.
    const TLevel *For(const std::vector<std::unique_ptr<TMapVectorRecord>> &Points, std::uint64_t Version,
                      double Tolerance);
    // Memory of the copies, in bytes.
    std::size_t Bytes() const;

private:
    std::map<int, std::unique_ptr<TLevel>> FLevels; // by the tolerance's power of two; null: not worth it
    std::uint64_t FVersion = 0;
    std::size_t FPoints = 0;
};
