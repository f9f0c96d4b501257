#pragma once

#include <QString>

#include <functional>

// Tells the user once that tiles cannot be fetched because their server is out of reach
// (offline, or a host that does not exist): the message names the host and says that
// cached tiles are shown. It goes when that host answers again; until then the tiles that
// keep failing do not bring it back, even after the user closed it.
class TTileServerNotice {
public:
    TTileServerNotice(std::function<void(const QString &Text)> Show, std::function<void()> Hide);

    // A tile server was asked for Url's tile; Answered is false when it could not be reached.
    void Contact(const QString &Url, bool Answered);

    static QString Text(const QString &Host);

private:
    std::function<void(const QString &Text)> FShow;
    std::function<void()> FHide;
    QString FHost; // the host named, until it answers
};
