/*
 * Helpers that read the map's layers for a download for offline use: which tile layers may be
 * seeded, how one becomes a TSeedLayer, which are offered, and the points of tracks for a
 * corridor.
 */
#include "OfflineLayers.h"

#include "KxDisplayMaps.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"

#include <cmath>

bool CanSeed(const TMapTileLayer &Layer)
{
    return (Layer.LayerType == TMapLayerType::mltTile || Layer.LayerType == TMapLayerType::mtlWMS)
        && Layer.CacheFileName.isEmpty() && !Layer.SourceURL.startsWith(QStringLiteral("mbtiles:"));
}

TSeedLayer SeedLayerOf(const TMapTileLayer &Layer, const TKxDisplayMaps &Map)
{
    TSeedLayer seed;
    seed.Name = Layer.Name;
    seed.UrlTemplate = Layer.SourceURL;
    seed.Switches = Layer.SourceURLSwitch;
    seed.Wms = Layer.LayerType == TMapLayerType::mtlWMS;
    seed.WmsLayer = Layer.LayerNameWMS;
    seed.WmsFormat = Layer.LayerFormatWMS;
    // The HQ host goes along only while HQ tiles are enabled; otherwise it is empty.
    seed.HQHost = Map.EnableHQTiles ? Map.HQTilesHost : QString();
    seed.CachePath = Layer.CacheFilePath();
    // A ZoomMax of 0 or less falls back to zoom 19.
    seed.MaxZoom = Map.ZoomMax > 0 ? Map.ZoomMax : 19;
    return seed;
}

std::vector<const TMapTileLayer *> OfferedLayers(const TKxDisplayMaps &Map)
{
    std::vector<const TMapTileLayer *> layers;
    for (int i = 0; i < Map.Layers.Count(); ++i) {
        const auto *layer = dynamic_cast<const TMapTileLayer *>(Map.Layers[i]);
        if (layer && layer->Visible && CanSeed(*layer))
            layers.push_back(layer);
    }
    return layers;
}

std::vector<TLonLat> TrackPoints(const TMapVectorLayer &Layer, std::optional<std::size_t> Track)
{
    std::vector<TLonLat> points;
    std::size_t index = 0;
    for (const auto &point : Layer.MapVectors) {
        // index counts tracks and grows at each EndOfTrack point, so Track 1 keeps the points
        // after the first end up to the second; hidden points are dropped.
        if ((!Track || *Track == index) && !point->Hidden)
            points.push_back({point->LonLat.X, point->LonLat.Y});
        if (point->EndOfTrack) {
            // A NaN pair marks the gap between tracks; it is never added first or twice in a row,
            // e.g. when a whole track was left out.
            if (!points.empty() && !std::isnan(points.back().Lon))
                points.push_back({std::nan(""), std::nan("")}); // no corridor between two tracks
            ++index;
        }
    }
    return points;
}

QString OfflineJobFolder(const TKxDisplayMaps &Map)
{
    return TSeedJob::JobFolderIn(Map.CacheFolder);
}
