#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// What a web service answered. Status 0: no answer arrived (no such host, refused, broken
// transfer); an error status keeps its page, which often says why.
struct TServiceAnswer {
    int Status = 0;
    QByteArray Body;

    bool Ok() const { return Status >= 200 && Status < 300; }
};

using TServiceAnswerEvent = std::function<void(const TServiceAnswer &Answer)>;

// One kind of request to a web service (a search, a route), run on the HTTP request pool so
// the window never waits for the network. A newer request supersedes the older one: its
// queued task is dropped and an answer that still arrives is ignored. Answers are handed
// over on the main thread; none arrives after the object is gone.
class TServiceRequests {
public:
    // Lane: the request pool's lane (THttpLane); the interactive one unless the requests
    // are long downloads.
    explicit TServiceRequests(int Priority = 2, int Lane = 0);
    ~TServiceRequests();
    TServiceRequests(const TServiceRequests &) = delete;
    TServiceRequests &operator=(const TServiceRequests &) = delete;

    // Main thread only.
    void Get(const QString &Url, TServiceAnswerEvent OnAnswer);
    // Drops the request under way, if any: its answer is never handed over.
    void Cancel();
    bool Busy() const { return FState->Busy; }

private:
    struct TState {
        std::uint64_t Generation = 0;
        bool Busy = false;
    };
    int FPriority;
    int FLane;
    std::shared_ptr<TState> FState = std::make_shared<TState>();
};

// A base address with its scheme, without trailing "/": "host" becomes "http://host" when
// the service is reached over plain HTTP, "https://host" otherwise.
QString ServiceBase(const QString &Host, bool DefaultHttps = true);

// The host part of an address, for messages ("nominatim.openstreetmap.org").
QString ServiceHostName(const QString &Url);

// The message-bar text of a request that failed: "<Service> cannot be reached (<host>)."
// when nothing arrived, the HTTP status otherwise. Empty for a successful answer.
QString ServiceFailureText(const QString &Service, const QString &Url, const TServiceAnswer &Answer);

// For an answer that arrived but is not what the service should send.
QString UnreadableAnswerText();
