#include "TrackLevels.h"

#include <algorithm>
#include <cmath>

namespace {
// The finest tolerance: a level k copy keeps points to within 2^(k + FinestPower) degrees.
constexpr int FinestPower = -40;
constexpr int Levels = 48;

// Keeps each point of Source that is not within Tolerance of the point kept before it, the
// first and last point of every track, and every point that is not finite; gives up (false)
// once more than Most are kept.
template <typename Source>
bool Thin(std::size_t Count, const Source &PointAt, double Tolerance, std::size_t Most,
          std::vector<TTrackLevels::TPoint> &Kept)
{
    bool startsTrack = true;
    double lastX = 0, lastY = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        const TTrackLevels::TPoint point = PointAt(i);
        const double dx = std::abs(point.X - lastX);
        const double dy = std::abs(point.Y - lastY);
        // Comparisons with NaN are false: a point after one that is not finite is kept.
        if (startsTrack || point.EndOfTrack || !(dx <= Tolerance && dy <= Tolerance)) {
            Kept.push_back(point);
            lastX = point.X;
            lastY = point.Y;
            if (Kept.size() > Most)
                return false;
        }
        startsTrack = point.EndOfTrack;
    }
    return true;
}

void MakeChunks(TTrackLevels::TLevel &Level)
{
    const std::vector<TTrackLevels::TPoint> &points = Level.Points;
    Level.Chunks.resize((points.size() + TTrackChunks::Size - 1) / TTrackChunks::Size);
    for (std::size_t c = 0; c < Level.Chunks.size(); ++c) {
        const std::size_t begin = c * TTrackChunks::Size;
        const std::size_t end = std::min(begin + TTrackChunks::Size, points.size());
        TTrackChunks::TChunk chunk{points[begin].X, points[begin].X, points[begin].Y, points[begin].Y, true};
        for (std::size_t i = begin; i < end; ++i) {
            const TTrackLevels::TPoint &point = points[i];
            if (!std::isfinite(point.X) || !std::isfinite(point.Y) || (point.EndOfTrack && i + 1 < end))
                chunk.Plain = false;
            chunk.West = std::min(chunk.West, point.X);
            chunk.East = std::max(chunk.East, point.X);
            chunk.South = std::min(chunk.South, point.Y);
            chunk.North = std::max(chunk.North, point.Y);
        }
        Level.Chunks[c] = chunk;
    }
}
} // namespace

const TTrackLevels::TLevel *TTrackLevels::For(const std::vector<std::unique_ptr<TMapVectorRecord>> &Points,
                                              std::uint64_t Version, double Tolerance)
{
    if (FVersion != Version || FPoints != Points.size()) {
        FLevels.clear();
        FVersion = Version;
        FPoints = Points.size();
    }
    if (Points.size() < MinPoints || !(Tolerance > 0))
        return nullptr;
    const int level = std::clamp(static_cast<int>(std::floor(std::log2(Tolerance))) - FinestPower, -1, Levels - 1);
    if (level < 0)
        return nullptr;
    if (auto found = FLevels.find(level); found != FLevels.end())
        return found->second.get();

    // Made from the nearest finer copy, which is smaller than the points and lies in one
    // block of memory.
    const TLevel *finer = nullptr;
    for (auto it = FLevels.begin(); it != FLevels.end() && it->first < level; ++it)
        if (it->second)
            finer = it->second.get();
    auto made = std::make_unique<TLevel>();
    const double tolerance = std::ldexp(1.0, level + FinestPower);
    const std::size_t most = Points.size() / 2;
    const bool thinned =
        finer ? Thin(finer->Points.size(), [finer](std::size_t i) { return finer->Points[i]; }, tolerance, most,
                     made->Points)
              : Thin(Points.size(),
                     [&Points](std::size_t i) {
                         const TMapVectorRecord &point = *Points[i];
                         return TPoint{point.LonLat.X, point.LonLat.Y, point.EndOfTrack};
                     },
                     tolerance, most, made->Points);
    if (!thinned) {
        FLevels[level] = nullptr;
        return nullptr;
    }
    made->Points.shrink_to_fit();
    MakeChunks(*made);
    return (FLevels[level] = std::move(made)).get();
}

std::size_t TTrackLevels::Bytes() const
{
    std::size_t bytes = 0;
    for (const auto &[level, copy] : FLevels)
        if (copy)
            bytes += copy->Points.capacity() * sizeof(TPoint) + copy->Chunks.capacity() * sizeof(TTrackChunks::TChunk);
    return bytes;
}
