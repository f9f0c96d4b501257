/*
 * Builds a bounding box for each run of Size consecutive track points, and marks the run Plain or
 * not. Update rebuilds every box only when the version or the point count differs from its last
 * build.
 */
#include "TrackChunks.h"

#include <algorithm>
#include <cmath>

void TTrackChunks::Update(const std::vector<std::unique_ptr<TMapVectorRecord>> &Points, std::uint64_t Version)
{
    // FMade makes the first call build even when Version and the count equal the zero defaults.
    if (FMade && FVersion == Version && FPoints == Points.size())
        return;
    FMade = true;
    FVersion = Version;
    FPoints = Points.size();
    // Ceiling division: 130 points with Size 64 give 3 chunks, and the last one covers points 128
    // and 129.
    FChunks.resize((Points.size() + Size - 1) / Size);
    for (std::size_t c = 0; c < FChunks.size(); ++c) {
        const std::size_t begin = c * Size;
        const std::size_t end = std::min(begin + Size, Points.size());
        // The box starts as the run's first point, so each run has real bounds.
        TChunk chunk{Points[begin]->LonLat.X, Points[begin]->LonLat.X, Points[begin]->LonLat.Y,
                     Points[begin]->LonLat.Y, true};
        for (std::size_t i = begin; i < end; ++i) {
            const TMapVectorRecord &point = *Points[i];
            const float lon = point.LonLat.X;
            const float lat = point.LonLat.Y;
            // EndOfTrack on a run's last point keeps it Plain, since that track break falls on the
            // run boundary.
            if (!std::isfinite(lon) || !std::isfinite(lat) || (point.EndOfTrack && i + 1 < end))
                chunk.Plain = false;
            chunk.West = std::min(chunk.West, lon);
            chunk.East = std::max(chunk.East, lon);
            chunk.South = std::min(chunk.South, lat);
            chunk.North = std::max(chunk.North, lat);
        }
        FChunks[c] = chunk;
    }
}
