#pragma once

#include <QString>

#include <cstdint>

// The limits a download for offline use keeps, and the servers it never asks in bulk.
namespace SeedRules {

inline constexpr std::int64_t WarnTiles = 10'000;
inline constexpr std::int64_t MaxTiles = 250'000;
// Assumed for a layer whose cache holds no tile yet.
inline constexpr std::int64_t DefaultTileBytes = 20 * 1024;

// Whether a tile URL or URL template leads to the OpenStreetMap Foundation's own tile
// servers (tile.openstreetmap.org and its subdomains, with any scheme, port, case or
// trailing dot, "$Switch." aliases included), whose policy forbids bulk downloading.
bool IsOsmFoundationTileUrl(const QString &UrlOrTemplate);

// Why LayerName cannot be downloaded in bulk.
QString OsmRefusalText(const QString &LayerName);
// Why a download of Tiles tiles is refused; empty when it is within the limit.
QString TooManyTilesText(std::int64_t Tiles);
// The warning shown above WarnTiles tiles; empty at or below it.
QString ManyTilesWarning(std::int64_t Tiles);

// Bytes a download of Tiles tiles is expected to take: the cache's average tile when it
// holds tiles, else DefaultTileBytes each.
std::int64_t EstimateBytes(std::int64_t Tiles, std::int64_t CachedTiles, std::int64_t CachedBytes);

// "12.3 MB" and the like, "." decimals.
QString FormatBytes(std::int64_t Bytes);

} // namespace SeedRules
