#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// One tile of a download: zoom, column and row counted from the north.
struct TSeedTile {
    int Z = 0;
    int X = 0;
    int Y = 0;
    bool operator==(const TSeedTile &) const = default;
};

// A point of a track, in degrees.
struct TLonLat {
    double Lon = 0;
    double Lat = 0;
};

// What to download: a rectangle (West greater than East crosses the antimeridian), or a
// corridor along a track.
struct TSeedArea {
    double West = 0;
    double South = 0;
    double East = 0;
    double North = 0;
    // A corridor when not empty. A point whose both values are NaN ends one track and
    // starts the next: no corridor joins them.
    std::vector<TLonLat> Track;
    double CorridorKm = 2;      // the corridor's whole width
    bool IsCorridor() const { return !Track.empty(); }
};

// The tiles of Area at zooms From..To, zoom by zoom, each zoom row by row from the north
// and each row from the west; the same arguments always give the same order, which a
// job's record of what is done relies on. A rectangle takes every tile it touches (an
// edge on a tile border does not take the next tile). A corridor takes every tile that
// comes within half its width of the track, north-south or east-west, measured from the
// track's points laid at most a quarter of that apart (tracks cross the antimeridian the
// short way). None when there are more than Limit tiles.
std::optional<std::vector<TSeedTile>> SeedTiles(const TSeedArea &Area, int From, int To, std::int64_t Limit);
