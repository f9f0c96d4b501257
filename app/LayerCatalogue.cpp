/*
 * Turns the header's fixed catalogues into the map control's layers. Base maps and overlays become
 * tile layers whose URL template and switch list depend on whether the configured host carries a
 * scheme. The three built-in vector layers are created, recorded in a TCatalogueLayers and
 * appended to the map. Each create function walks its catalogue in order, so index i of a returned
 * array matches entry i of that catalogue.
 */
#include "LayerCatalogue.h"

#include "KxDisplayMaps.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"

QString TileUrlTemplate(const QString &HostDomain, const char *Path)
{
    if (HostHasScheme(HostDomain)) {
        QString base = HostDomain.trimmed();
        while (base.endsWith(u'/'))
            base.chop(1);
        return base + QLatin1String(Path);
    }
    return QStringLiteral("http://$Switch.") + HostDomain + QLatin1String(Path);
}

bool HostHasScheme(const QString &HostDomain)
{
    // Any "://" anywhere in the value counts as a scheme, not only at its start.
    return HostDomain.contains(QStringLiteral("://"));
}

QString HostDomain(const TServerHosts &Hosts, TTileHostKind Kind)
{
    // Only Osm picks OsmTiles; every other kind takes ProjectTiles.
    return Kind == TTileHostKind::Osm ? Hosts.OsmTiles : Hosts.ProjectTiles;
}

std::array<TMapTileLayer *, BaseLayerCount> CreateBaseLayers(TKxDisplayMaps &Map, const TServerHosts &Hosts)
{
    std::array<TMapTileLayer *, BaseLayerCount> layers{};
    for (std::size_t i = 0; i < BaseLayerCatalogue.size(); ++i) {
        const TBaseLayerEntry &entry = BaseLayerCatalogue[i];
        TMapTileLayer *layer = Map.Layers.CreateTileLayer(QLatin1String(entry.LayerName), QLatin1String(entry.CacheName));
        const QString host = HostDomain(Hosts, entry.Host);
        // A host with a scheme gets an empty switch list, because its template has no $Switch to
        // fill.
        layer->SourceURLSwitch = HostHasScheme(host) ? QString() : QString(QLatin1String(entry.Switches));
        layer->SourceURL = TileUrlTemplate(host, entry.Path);
        // Only base layers are flagged; overlays are instead created hidden.
        layer->BaseLayer = true;
        layers[i] = layer;
    }
    return layers;
}

std::array<TMapTileLayer *, OverlayCount> CreateOverlays(TKxDisplayMaps &Map, const TServerHosts &Hosts)
{
    std::array<TMapTileLayer *, OverlayCount> layers{};
    for (std::size_t i = 0; i < OverlayCatalogue.size(); ++i) {
        const TOverlayEntry &entry = OverlayCatalogue[i];
        TMapTileLayer *layer = Map.Layers.CreateTileLayer(QLatin1String(entry.LayerName), QLatin1String(entry.CacheName));
        // All overlays share the project host and one switch list, unlike base layers, which
        // choose per entry.
        layer->SourceURLSwitch = HostHasScheme(Hosts.ProjectTiles) ? QString() : QString(QLatin1String(OverlaySwitches));
        layer->SourceURL = TileUrlTemplate(Hosts.ProjectTiles, entry.Path);
        layer->Visible = false;
        layers[i] = layer;
    }
    return layers;
}

void CreateBuiltInVectorLayers(TKxDisplayMaps &Map, TCatalogueLayers &Layers)
{
    // Built first and appended afterwards, in the same order.
    auto places = std::make_unique<TMapVectorLayer>(&Map, QLatin1String(PlacesLayerName));
    auto routing = std::make_unique<TMapVectorLayer>(&Map, QLatin1String(RoutingLayerName));
    auto custom = std::make_unique<TMapVectorLayer>(&Map, QLatin1String(CustomLayerName));
    places->Fixed = true;
    routing->Fixed = true;
    custom->Fixed = true;
    routing->TrackColor = TMapTrackColor::mtcFixed;
    routing->FixedTrackColor = RoutingTrackColor;

    // The raw pointers are taken before the moves, because each unique_ptr is empty once moved
    // into the map's list.
    Layers.Places = places.get();
    Layers.Routing = routing.get();
    Layers.Custom = custom.get();
    Map.Layers.Add(std::move(places));
    Map.Layers.Add(std::move(routing));
    Map.Layers.Add(std::move(custom));
}
