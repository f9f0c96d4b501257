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
    {"OsmTiles", QT_TRANSLATE_NOOP("TFrmSettings", "OpenStreetMap tiles"), "https://tile.openstreetmap.org", &TServerHosts::OsmTiles},
    {"ProjectTiles", QT_TRANSLATE_NOOP("TFrmSettings", "Karvela map tiles"), "tiles.karvela.invalid", &TServerHosts::ProjectTiles},
    {"NominatimSearch", QT_TRANSLATE_NOOP("TFrmSettings", "Nominatim search"), "https://nominatim.openstreetmap.org", &TServerHosts::NominatimSearch},
    {"ProjectSearch", QT_TRANSLATE_NOOP("TFrmSettings", "Karvela search"), "http://api.karvela.invalid", &TServerHosts::ProjectSearch},
    {"ProjectRouting", QT_TRANSLATE_NOOP("TFrmSettings", "Karvela routing"), "http://api.karvela.invalid", &TServerHosts::ProjectRouting},
    {"YoursRouting", QT_TRANSLATE_NOOP("TFrmSettings", "YOURS routing"), "http://yours.karvela.invalid", &TServerHosts::YoursRouting},
    {"OsmApi", QT_TRANSLATE_NOOP("TFrmSettings", "OpenStreetMap API"), "https://api.openstreetmap.org", &TServerHosts::OsmApi},
    {"OsmWeb", QT_TRANSLATE_NOOP("TFrmSettings", "OpenStreetMap website"), "https://www.openstreetmap.org", &TServerHosts::OsmWeb},
    {"JosmRemote", QT_TRANSLATE_NOOP("TFrmSettings", "JOSM remote control"), "http://127.0.0.1:8111", &TServerHosts::JosmRemote},
    {"ProjectDownloads", QT_TRANSLATE_NOOP("TFrmSettings", "Elevation data downloads"), "http://download.karvela.invalid", &TServerHosts::ProjectDownloads},
    {"UpdateService", QT_TRANSLATE_NOOP("TFrmSettings", "Update check"), "https://update.karvela.invalid", &TServerHosts::UpdateService},
}};

// The default of a setting named in the table; empty for any other name.
QString DefaultServerHost(const QString &Name);
