#pragma once

#include "HttpSession.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Keep-alive HTTP sessions shared by many threads, at most a given number per host.
// Public tile servers allow a client two connections to one host; each session keeps its
// own connection, so capping the sessions of a host caps its connections, idle ones
// included. A thread that finds all sessions of its host busy waits for one of them, and
// never for threads that talk to other hosts.
class THostSessions {
public:
    // A session taken from its host; it goes back when the lease ends.
    class TLease {
    public:
        TLease(TLease &&Other) noexcept;
        TLease &operator=(TLease &&) = delete;
        ~TLease();
        THttpSession &Session() const { return *FSession; }

    private:
        friend class THostSessions;
        TLease(THostSessions &Owner, QString Host, std::unique_ptr<THttpSession> Session);

        THostSessions *FOwner;
        QString FHost;
        std::unique_ptr<THttpSession> FSession;
    };

    THostSessions() = default;
    THostSessions(const THostSessions &) = delete;
    THostSessions &operator=(const THostSessions &) = delete;

    // "scheme://host:port" in lower case: what a connection is made to. Empty for a URL
    // that names no host; such a URL gets a session of its own that is not kept.
    static QString HostKey(const QString &Url);

    // A session for Url's host, once fewer than MaxPerHost (at least 1) of that host are
    // taken. Gives up and answers none as soon as ShouldStop answers true, which is asked
    // about every 50 ms while waiting.
    std::optional<TLease> Acquire(const QString &Url, int MaxPerHost, const std::function<bool()> &ShouldStop);

private:
    struct THost {
        std::vector<std::unique_ptr<THttpSession>> Idle;
        int Count = 0;    // sessions of the host in existence, idle or leased
        int MaxCount = 1; // the limit the last lease was taken under
    };

    void Return(const QString &Host, std::unique_ptr<THttpSession> Session);

    std::mutex FLock;
    std::condition_variable FReturned;
    std::map<QString, THost> FHosts;
};
