#pragma once

#include <QString>

#include <array>

// Every server the program talks to, each a value of the settings section "Hosts": a base
// address, with its scheme where the server needs one (tile hosts without a scheme take the
// catalogue's own).
struct TServerHosts {
    QString OsmTiles;
    QString ProjectTiles;
    QString UpdateService;
    QString NominatimSearch;
    QString ProjectSearch;
    QString ProjectRouting;
    QString YoursRouting;
    QString OsmApi;
    QString OsmWeb;
    QString JosmRemote;
    QString ProjectDownloads;
};

struct TServerHostSetting {
    const char *Name; // the value's name in "Hosts"
    const char *Label; // what the server is, as the settings dialog names it
    const char *Default;
    QString TServerHosts::*Field;
};

// In the order the settings dialog lists them.
inline constexpr std::array<TServerHostSetting, 11> ServerHostSettings{{
    {"OsmTiles", "OpenStreetMap tiles", "https://tile.openstreetmap.org", &TServerHosts::OsmTiles},
    {"ProjectTiles", "Karvela map tiles", "tiles.karvela.invalid", &TServerHosts::ProjectTiles},
    {"NominatimSearch", "Nominatim search", "https://nominatim.openstreetmap.org", &TServerHosts::NominatimSearch},
    {"ProjectSearch", "Karvela search", "http://api.karvela.invalid", &TServerHosts::ProjectSearch},
    {"ProjectRouting", "Karvela routing", "http://api.karvela.invalid", &TServerHosts::ProjectRouting},
    {"YoursRouting", "YOURS routing", "http://yours.karvela.invalid", &TServerHosts::YoursRouting},
    {"OsmApi", "OpenStreetMap API", "https://api.openstreetmap.org", &TServerHosts::OsmApi},
    {"OsmWeb", "OpenStreetMap website", "https://www.openstreetmap.org", &TServerHosts::OsmWeb},
    {"JosmRemote", "JOSM remote control", "http://127.0.0.1:8111", &TServerHosts::JosmRemote},
    {"ProjectDownloads", "Elevation data downloads", "http://download.karvela.invalid", &TServerHosts::ProjectDownloads},
    {"UpdateService", "Update check", "https://update.karvela.invalid", &TServerHosts::UpdateService},
}};

// The default of a setting named in the table; empty for any other name.
QString DefaultServerHost(const QString &Name);
