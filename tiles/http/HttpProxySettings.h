#pragma once

#include <QString>

// The proxy used by the blocking transfer functions. Written by the configuration loader
// at start-up and cleared at shutdown; read by any thread at any time.
struct THttpProxySettings {
    QString Host;     // empty: connect directly
    QString Port;     // decimal text, as the configuration stores it
    QString User;     // non-empty: send basic proxy authentication up front
    QString Password;

    bool Direct() const { return Host.trimmed().isEmpty(); }
};

// A snapshot, so a reader never sees a half-written set.
THttpProxySettings HttpProxySettings();
void SetHttpProxySettings(const THttpProxySettings &Settings);
void ClearHttpProxySettings();
