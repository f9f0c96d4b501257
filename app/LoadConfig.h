#pragma once

#include "PositionFormat.h"
#include "SecretStore.h"
#include "ServerHosts.h"
#include "TrackStatistics.h"

#include <QString>

class TKxDisplayMaps;

// Values other parts of the program read after the configuration was loaded. The proxy
// password is deliberately not among them: it goes only where a connection needs it.
struct TAppConfig {
    QString ElevationFolder; // no trailing separator
    QString ElevationGrid = QStringLiteral("slovakia.ele"); // the grid loaded at start, inside ElevationFolder
    QString UserTracklogsFolder;
    bool DownloadManagerStartup = false;
    bool CheckForUpdates = true;
    QString ProxyServer;
    int ProxyPort = 0;
    QString ProxyUsername;
    TServerHosts Hosts;
    // Options/StatisticsPauseSeconds and Options/StatisticsHysteresisMetres.
    TTrackStatisticsOptions TrackStatistics;
    // Display/PositionFormat: how the status bar, the map menu and the search box write
    // positions.
    TPositionStyle PositionStyle;
};

// Main thread only.
TAppConfig &AppConfig();

// Reads the settings into the map control, the process-wide values and the proxies of the
// HTTP request pool and the transfer functions. Safe to run again after the settings
// changed; folders that cannot be created are reported, never fatal.
void LoadConfig(TKxDisplayMaps &Map, TSecretStore &Secrets = DefaultSecretStore());
