#pragma once

#include "LoadConfig.h" // the configured tile hosts

#include <QRgb>
#include <QString>

#include <array>

class TKxDisplayMaps;
class TMapTileLayer;
class TMapVectorLayer;

// The fixed layers every map starts with: five base maps (one or none shown), six overlays
// of the map project, and three vector layers the program itself fills.

enum class TTileHostKind { Osm, Project };

struct TBaseLayerEntry {
    const char *LayerName;
    const char *CacheName;
    TTileHostKind Host;
    const char *Path;
    const char *Switches;
    const char *ChooserCaption;
    char Letter; // stored as the chosen base layer
    int RoutePlannerProfile;
};

struct TOverlayEntry {
    const char *LayerName;
    const char *CacheName;
    const char *Path;
    const char *ChooserCaption;
};

inline constexpr int BaseLayerCount = 5;
inline constexpr int OverlayCount = 6;

inline constexpr std::array<TBaseLayerEntry, BaseLayerCount> BaseLayerCatalogue{{
    {"OpenStreetMap [world]", "Osm", TTileHostKind::Osm, "/$Zoom/$X/$Y.png", "a,b,c", QT_TRANSLATE_NOOP("TLayerChooser", "OpenStreetMap [world]"), 'O', 0},
    {"Karvela Car", "KarvelaA", TTileHostKind::Project, "/A/$Zoom/$X/$Y.jpeg", "a,b,c,d", QT_TRANSLATE_NOOP("TLayerChooser", "Karvela Slovakia"), 'A', 3},
    {"Karvela Hiking", "KarvelaT", TTileHostKind::Project, "/T/$Zoom/$X/$Y.jpeg", "a,b,c,d", QT_TRANSLATE_NOOP("TLayerChooser", "Karvela Hiking"), 'T', 5},
    {"Karvela Cyklo", "KarvelaC", TTileHostKind::Project, "/C/$Zoom/$X/$Y.jpeg", "a,b,c,d", QT_TRANSLATE_NOOP("TLayerChooser", "Karvela Cycle"), 'C', 4},
    {"Karvela Ski", "KarvelaK", TTileHostKind::Project, "/K/$Zoom/$X/$Y.jpeg", "t1,t2,t3,t4", QT_TRANSLATE_NOOP("TLayerChooser", "Karvela Ski"), 'K', 6},
}};

// The choice of no base layer.
inline constexpr const char *NoBaseLayerCaption = QT_TRANSLATE_NOOP("TLayerChooser", "Blank map");
inline constexpr int NoBaseLayerRoutePlannerProfile = 7;
inline constexpr char DefaultBaseLayerLetter = 'O';

inline constexpr const char *OverlaySwitches = "t1,t2,t3,t4";
inline constexpr std::array<TOverlayEntry, OverlayCount> OverlayCatalogue{{
    {"Galery", "KarvelaGallery", "/data/layers/presets/X~I/$Zoom/$X/$Yt.png", QT_TRANSLATE_NOOP("TLayerChooser", "KV gallery")},
    {"Geocaching", "KarvelaGeocaching", "/data/layers/presets/X~G/$Zoom/$X/$Yt.png", QT_TRANSLATE_NOOP("TLayerChooser", "Geocaching")},
    {"Wiki", "KarvelaWiki", "/data/layers/presets/X~W/$Zoom/$X/$Yt.png", QT_TRANSLATE_NOOP("TLayerChooser", "SK Wiki")},
    {"Transport", "KarvelaTransport", "/data/layers/transport/$Zoom/$X/$Y.png", QT_TRANSLATE_NOOP("TLayerChooser", "Transport")},
    {"Routes", "KarvelaRoutes", "/data/layers/routes/$Zoom/$X/$Y.png", QT_TRANSLATE_NOOP("TLayerChooser", "Hike times")},
    {"Completeness", "KarvelaCompleteness", "/data/layers/completeness/$Zoom/$X/$Y.png", QT_TRANSLATE_NOOP("TLayerChooser", "Completeness")},
}};

inline constexpr const char *PlacesLayerName = "Places";
inline constexpr const char *RoutingLayerName = "Routing";
inline constexpr const char *CustomLayerName = "Custom markers and tracks";
inline constexpr QRgb RoutingTrackColor = 0xFFFF00FF;

// A host with a scheme ("https://tile.openstreetmap.org") is the servers' base address and
// is used as given: base + path, no switch names. A bare host name keeps the older form
// "http://$Switch." + host + path, where the switch picks one of the server's aliases.
QString TileUrlTemplate(const QString &HostDomain, const char *Path);
bool HostHasScheme(const QString &HostDomain);
QString HostDomain(const TServerHosts &Hosts, TTileHostKind Kind);

struct TCatalogueLayers {
    std::array<TMapTileLayer *, BaseLayerCount> Base{};
    std::array<TMapTileLayer *, OverlayCount> Overlays{};
    TMapVectorLayer *Places = nullptr;
    TMapVectorLayer *Routing = nullptr;
    TMapVectorLayer *Custom = nullptr;
};

// Each appends its layers to the map control's list in catalogue order.
std::array<TMapTileLayer *, BaseLayerCount> CreateBaseLayers(TKxDisplayMaps &Map, const TServerHosts &Hosts);
std::array<TMapTileLayer *, OverlayCount> CreateOverlays(TKxDisplayMaps &Map, const TServerHosts &Hosts);
void CreateBuiltInVectorLayers(TKxDisplayMaps &Map, TCatalogueLayers &Layers);
