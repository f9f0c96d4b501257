#pragma once

#include "ProgramUserAgent.h"

#include <QString>

// How the HTTP request pool's workers reach the network. A change reaches only workers
// created afterwards.
struct TNetAccessConfig {
    QString UserAgent = ProgramUserAgent();
    bool UseProxy = false;
    QString ProxyServer;
    int ProxyPort = 0;
    bool ProxyRequireAuth = false;
    QString ProxyUsername;
    QString ProxyPassword;
    int ConnectTimeout = 5000; // milliseconds
};
