/*
 * Hands out keep-alive sessions per host key, and all host records share one map under one mutex.
 * Acquire reuses an idle session of the host, makes a new one while the host's count is under the
 * limit, or waits until Return signals the condition variable. A lease's destructor calls Return,
 * which parks the session as idle or, when the count exceeds the latest limit, destroys it.
 */
#include "HostSessions.h"

#include <QUrl>

#include <algorithm>
#include <chrono>

THostSessions::TLease::TLease(THostSessions &Owner, QString Host, std::unique_ptr<THttpSession> Session)
    : FOwner(&Owner), FHost(std::move(Host)), FSession(std::move(Session))
{
}

THostSessions::TLease::TLease(TLease &&Other) noexcept
    : FOwner(Other.FOwner), FHost(std::move(Other.FHost)), FSession(std::move(Other.FSession))
{
}

THostSessions::TLease::~TLease()
{
    // A moved-from lease holds no session, and a lease for a hostless URL has an empty host, so
    // neither goes back to the map.
    if (FSession && !FHost.isEmpty())
        FOwner->Return(FHost, std::move(FSession));
}

QString THostSessions::HostKey(const QString &Url)
{
    const QUrl url(Url.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QStringLiteral("://") + url.host().toLower() + u':' + QString::number(port);
}

std::optional<THostSessions::TLease> THostSessions::Acquire(const QString &Url, int MaxPerHost,
                                                           const std::function<bool()> &ShouldStop)
{
    const QString key = HostKey(Url);
    if (key.isEmpty()) // the session only reports the bad URL; nothing to share
        return TLease(*this, QString(), std::make_unique<THttpSession>());
    const int limit = std::max(1, MaxPerHost);
    std::unique_lock lock(FLock);
    for (;;) {
        THost &host = FHosts[key];
        // Each call overwrites the limit, so the most recent caller's MaxPerHost decides Return's
        // surplus check.
        host.MaxCount = limit;
        if (!host.Idle.empty()) {
            std::unique_ptr<THttpSession> session = std::move(host.Idle.back());
            host.Idle.pop_back();
            return TLease(*this, key, std::move(session));
        }
        if (host.Count < limit) {
            ++host.Count;
            // The count is raised before unlocking so other threads cannot overshoot the limit
            // while this session is built.
            lock.unlock();
            try {
                return TLease(*this, key, std::make_unique<THttpSession>());
            } catch (...) {
                lock.lock();
                --FHosts[key].Count;
                FReturned.notify_all();
                throw;
            }
        }
        if (ShouldStop && ShouldStop())
            return std::nullopt;
        // A timed wait, so ShouldStop is asked again even when no session comes back.
        FReturned.wait_for(lock, std::chrono::milliseconds(50));
    }
}

void THostSessions::Return(const QString &Host, std::unique_ptr<THttpSession> Session)
{
    std::unique_ptr<THttpSession> surplus;
    {
        const std::lock_guard lock(FLock);
        THost &host = FHosts[Host];
        // A lowered limit closes the connections above it as they come back.
        if (host.Count > host.MaxCount) {
            --host.Count;
            surplus = std::move(Session);
        } else {
            host.Idle.push_back(std::move(Session));
        }
    }
    FReturned.notify_all();
    // surplus closes its connection here, outside the lock
}
