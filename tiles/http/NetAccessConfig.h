#pragma once

#include <QString>

// How the HTTP request pool's workers reach the network. A change reaches only workers
// created afterwards.
struct TNetAccessConfig {
    QString UserAgent = QStringLiteral("Mozilla/4.0 (compatible;)");
    bool UseProxy = false;
    QString ProxyServer;
    int ProxyPort = 0;
    bool ProxyRequireAuth = false;
    QString ProxyUsername;
    QString ProxyPassword;
    int ConnectTimeout = 5000; // milliseconds
};
