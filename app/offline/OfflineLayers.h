#pragma once

#include "SeedJob.h"

#include <cstddef>
#include <optional>
#include <vector>

class TKxDisplayMaps;
class TMapTileLayer;
class TMapVectorLayer;

// The map's layers as a download for offline use sees them.

// A layer whose tiles come from a server: a tile or a WMS layer. An opened MBTiles file
// is offline already.
bool CanSeed(const TMapTileLayer &Layer);
TSeedLayer SeedLayerOf(const TMapTileLayer &Layer, const TKxDisplayMaps &Map);
// The layers a download offers: the shown base map and every visible overlay that can be seeded.
std::vector<const TMapTileLayer *> OfferedLayers(const TKxDisplayMaps &Map);
// The points of one track of the layer, or of all its shown tracks.
std::vector<TLonLat> TrackPoints(const TMapVectorLayer &Layer, std::optional<std::size_t> Track);
// Where the map's unfinished downloads are kept: beside its caches.
QString OfflineJobFolder(const TKxDisplayMaps &Map);
