#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>
#include <optional>

// Which tile URLs failed, so that a server is not asked for them again and again: a tile
// that failed waits (30 s, doubling with each failure up to 10 min, see TileFetchLimits),
// and one the server does not have (404) is not asked again for the rest of the session.
// Coming back online lifts the waits. Shared by the tile workers.
class TTileFailures {
public:
    using TClock = std::chrono::steady_clock;

    bool MayFetch(const QString &Url, TClock::time_point Now);
    void Failed(const QString &Url, bool NotFound, TClock::time_point Now);
    void Succeeded(const QString &Url);
    // When Url may be asked of its server again: the end of its wait, time_point::max()
    // for a tile the server does not have, nothing when no failure of it is known.
    std::optional<TClock::time_point> NextTry(const QString &Url);
    // Tells whether the program is online now; going from off to on lifts every wait.
    void NoteOnlineMode(bool Online);

private:
    struct TFailure {
        int Count = 0;
        bool NotFound = false;
        TClock::time_point NextTry;
    };

    std::mutex FLock;
    QHash<QString, TFailure> FFailures;
    bool FWasOffline = false;
};
