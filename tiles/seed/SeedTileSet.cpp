/*
 * Turns a rectangle or a track corridor into the ordered list of tiles to download. For each zoom,
 * closed column spans are collected per row in an ordered map: one box for a rectangle, or one box
 * per densified track point for a corridor. Emit then sorts each row's spans and writes each tile
 * once, even where boxes overlap. Limit is enforced both per box and over the output as a whole.
 */
#include "SeedTileSet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace {
// The latitude where the square tile grid ends. Clamping to it keeps tan finite at the poles.
constexpr double MaxLat = 85.0511287798066;
constexpr double KmPerDegree = 111.32;

// For example, at zoom 1, longitude 0 gives 1.0 and longitude 180 gives 2.0, one past the last
// column. AddBox's ceil-1 turns that back into column 1.
double TileXf(double lon, int z) { return (lon + 180.0) / 360.0 * std::ldexp(1.0, z); }

double TileYf(double lat, int z)
{
    const double phi = std::clamp(lat, -MaxLat, MaxLat) * std::numbers::pi / 180.0;
    // For example, latitude 0 gives 0.5*2^z, so row 1.0 at zoom 1. MaxLat gives about 0.
    return (1.0 - std::asinh(std::tan(phi)) / std::numbers::pi) / 2.0 * std::ldexp(1.0, z);
}

// Columns of one row as closed intervals, merged.
using TRowSpans = std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>>;

void AddSpan(TRowSpans &rows, std::int64_t y, std::int64_t x0, std::int64_t x1)
{
    // Only appends; overlapping spans are merged when Emit writes the row.
    rows[y].emplace_back(x0, x1);
}

// A rectangle in unwrapped tile columns (they may run past either end of the world) and
// rows; columns wrap around the antimeridian. False when the box alone has more than
// Limit tiles: nothing is added then.
bool AddBox(TRowSpans &rows, int z, double fx0, double fx1, double fy0, double fy1, std::int64_t limit)
{
    const std::int64_t n = std::int64_t{1} << z;
    const auto first = static_cast<std::int64_t>(std::floor(fx0));
    // An edge on a border takes no extra tile: fx1 = 2.0 gives last = 1. The max keeps at least
    // one column for a zero-width box, as with fx0 = fx1 = 1.0.
    const std::int64_t last = std::max(first, static_cast<std::int64_t>(std::ceil(fx1)) - 1);
    const std::int64_t top = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(fy0)), 0, n - 1);
    const std::int64_t bottom =
        std::clamp<std::int64_t>(std::max<std::int64_t>(top, static_cast<std::int64_t>(std::ceil(fy1)) - 1), 0, n - 1);
    const std::int64_t width = std::min(n, last - first + 1);
    // Dividing instead of multiplying avoids overflow. With limit 100 and width 30, at most 3 rows
    // are allowed.
    if ((bottom - top + 1) > limit / width)
        return false;
    std::vector<std::pair<std::int64_t, std::int64_t>> columns;
    if (last - first + 1 >= n) {
        columns.emplace_back(0, n - 1);
    } else {
        // Wraps first into 0..n-1, even when negative: first = -1 with n = 4 gives 3. A run that
        // passes n-1 splits in two. With a = 3 and one more column, b = 4 gives spans (3,3) and
        // (0,0).
        const std::int64_t a = ((first % n) + n) % n;
        const std::int64_t b = a + (last - first);
        if (b < n) {
            columns.emplace_back(a, b);
        } else {
            columns.emplace_back(a, n - 1);
            columns.emplace_back(0, b - n);
        }
    }
    for (std::int64_t y = top; y <= bottom; ++y)
        for (const auto &[x0, x1] : columns)
            AddSpan(rows, y, x0, x1);
    return true;
}

// Appends the tiles of the rows to Out; false once Out would exceed Limit.
bool Emit(TRowSpans &rows, int z, std::vector<TSeedTile> &out, std::int64_t limit)
{
    for (auto &[y, spans] : rows) {
        std::sort(spans.begin(), spans.end());
        // Spans (0,3) and (2,5) write columns 0 to 3 and then 4 to 5, with no repeats.
        std::int64_t next = 0; // first column not yet emitted in this row
        for (const auto &[x0, x1] : spans) {
            for (std::int64_t x = std::max(x0, next); x <= x1; ++x) {
                if (static_cast<std::int64_t>(out.size()) >= limit)
                    return false;
                out.push_back({z, static_cast<int>(x), static_cast<int>(y)});
            }
            next = std::max(next, x1 + 1);
        }
    }
    return true;
}

// Only a point with both values NaN is a break. One NaN alone is rejected in SeedTiles.
bool IsTrackBreak(const TLonLat &p) { return std::isnan(p.Lon) && std::isnan(p.Lat); }

// The track's points, and between them as many as keep them at most StepKm apart. Longitudes
// are unwrapped so a track crossing the antimeridian goes on beyond 180 or below -180.
std::vector<TLonLat> Densify(const std::vector<TLonLat> &track, double stepKm)
{
    std::vector<TLonLat> points;
    double offset = 0;
    bool joined = false; // the point joins the one before
    for (std::size_t i = 0; i < track.size(); ++i) {
        if (IsTrackBreak(track[i])) {
            joined = false;
            continue;
        }
        // The offset carries earlier unwrapping forward, so later points stay continuous with the
        // track.
        TLonLat p{track[i].Lon + offset, std::clamp(track[i].Lat, -MaxLat, MaxLat)};
        if (joined) {
            const TLonLat q = points.back();
            // If q is at 179 and p comes in at -179, p becomes 181 and the offset becomes +360.
            while (p.Lon - q.Lon > 180) {
                p.Lon -= 360;
                offset -= 360;
            }
            while (q.Lon - p.Lon > 180) {
                p.Lon += 360;
                offset += 360;
            }
            const double cosLat = std::max(0.01, std::cos((p.Lat + q.Lat) / 2 * std::numbers::pi / 180));
            const double dx = (p.Lon - q.Lon) * KmPerDegree * cosLat;
            const double dy = (p.Lat - q.Lat) * KmPerDegree;
            const double km = std::hypot(dx, dy);
            // For 1 km at a step of 0.25 km there are 4 steps, so 3 points are added between.
            // Steps are capped at a million per segment.
            const auto steps = static_cast<std::int64_t>(std::min(1e6, std::ceil(km / stepKm)));
            for (std::int64_t s = 1; s < steps; ++s) {
                const double t = static_cast<double>(s) / static_cast<double>(steps);
                points.push_back({q.Lon + (p.Lon - q.Lon) * t, q.Lat + (p.Lat - q.Lat) * t});
            }
        }
        points.push_back(p);
        joined = true;
    }
    return points;
}
} // namespace

std::optional<std::vector<TSeedTile>> SeedTiles(const TSeedArea &Area, int From, int To, std::int64_t Limit)
{
    std::vector<TSeedTile> out;
    const bool finite = std::isfinite(Area.West) && std::isfinite(Area.East) && std::isfinite(Area.South)
        && std::isfinite(Area.North) && std::isfinite(Area.CorridorKm);
    // Invalid input gives an empty list, not nullopt, which means too many tiles.
    if (!finite || From < 0 || To > 30 || From > To)
        return out;
    std::vector<TLonLat> points;
    double halfKm = 0;
    if (Area.IsCorridor()) {
        // The width is clamped to 1 m..1000 km. The default 2 km gives a half-width of 1 km and
        // points 0.25 km apart.
        halfKm = std::clamp(Area.CorridorKm, 0.001, 1000.0) / 2;
        for (const TLonLat &p : Area.Track)
            if (!IsTrackBreak(p)
                && (!std::isfinite(p.Lon) || !std::isfinite(p.Lat) || std::abs(p.Lon) > 360 || std::abs(p.Lat) > 90))
                return out;
        points = Densify(Area.Track, halfKm / 4);
    }
    for (int z = From; z <= To; ++z) {
        TRowSpans rows;
        if (Area.IsCorridor()) {
            // The quarter step between points is added to the reach, so the boxes meet.
            const double reachKm = halfKm * 1.25;
            for (const TLonLat &p : points) {
                const double dLat = reachKm / KmPerDegree;
                const double cosLat = std::max(0.01, std::cos(p.Lat * std::numbers::pi / 180));
                // Capped at 180 so one box never spans more than the whole world.
                const double dLon = std::min(180.0, reachKm / (KmPerDegree * cosLat));
                if (!AddBox(rows, z, TileXf(p.Lon - dLon, z), TileXf(p.Lon + dLon, z), TileYf(p.Lat + dLat, z),
                            TileYf(p.Lat - dLat, z), Limit)
                    || static_cast<std::int64_t>(rows.size()) > Limit)
                    return std::nullopt;
            }
        } else {
            const double west = std::clamp(Area.West, -180.0, 180.0);
            double east = std::clamp(Area.East, -180.0, 180.0);
            // West 170 and east -170 become 170..190, a 20-degree box whose columns AddBox wraps.
            if (east < west)
                east += 360; // across the antimeridian
            // North and south given the wrong way round are accepted.
            const double north = std::max(Area.North, Area.South);
            const double south = std::min(Area.North, Area.South);
            if (!AddBox(rows, z, TileXf(west, z), TileXf(east, z), TileYf(north, z), TileYf(south, z), Limit))
                return std::nullopt;
        }
        // Every zoom appends to the same list, so Limit covers all zooms together.
        if (!Emit(rows, z, out, Limit))
            return std::nullopt;
    }
    return out;
}
