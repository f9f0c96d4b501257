#pragma once

#include "ServiceRequest.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The two services a place search can ask: the map project's own search API, or
// OpenStreetMap's Nominatim (chosen with the OpenStreetMap base map).
enum class TSearchService { Project, Nominatim };

// One place found. Only Name, IsIn, Category, Lat and Lon are shown or acted on; the rest
// stays with the result.
struct TSearchObject {
    QString Kind;
    QString Name;
    QString Icon;
    QString IsIn;
    QString Category;
    std::int64_t Id = 0;
    double Lat = 0;
    double Lon = 0;
};

// The query as it goes into a URL: UTF-8, every byte outside the unreserved and the few
// harmless sub-delimiters written as "%XX" (upper-case hex).
QString EncodeSearchQuery(const QString &Query);

// Hosts are base addresses as the settings hold them; one without a scheme is reached over
// plain HTTP (project) or HTTPS (Nominatim). The position is the map's centre, written with
// "." whatever the locale.
QString ProjectSearchUrl(const QString &Host, const QString &Query, double Lat, double Lon);
QString NominatimSearchUrl(const QString &Host, const QString &Query);

// The name the message bar gives a service that failed.
QString SearchServiceName(TSearchService Service);

// What an answer held. Unreadable: not JSON at all. NotAList: JSON, but no array of places.
enum class TSearchAnswerKind { Unreadable, NotAList, Places };

struct TSearchAnswer {
    TSearchAnswerKind Kind = TSearchAnswerKind::Unreadable;
    std::vector<TSearchObject> Places;
};

// "lat", "lon" and the id may come as numbers or as numeric text; a missing or unreadable
// field gives an empty text or 0.
TSearchAnswer ParseSearchAnswer(TSearchService Service, const QByteArray &Body);

// The result list's text of a place: the project's name with its "is in" and category,
// Nominatim's display name alone.
QString SearchItemText(TSearchService Service, const TSearchObject &Place);

// How a search ended. Failure is the message-bar text of a request that failed or an answer
// that could not be read; empty otherwise.
struct TSearchOutcome {
    QString Failure;
    TSearchAnswer Answer;
};

using TSearchOutcomeEvent = std::function<void(const TSearchOutcome &Outcome)>;

// Runs place searches on the HTTP request pool the way the public services ask to be used:
// at most one request per interval, counted from the last moment the previous request could
// have reached the service (a search that comes too soon waits for its turn), and an
// address whose answer listed places is answered from memory for the rest of the session
// (an error object or a failure is asked again). A newer search
// supersedes one still waiting or under way; its outcome is never handed over. Outcomes come
// on the main thread, a remembered one at once.
class TPlaceSearch {
public:
    static constexpr std::chrono::milliseconds DefaultInterval{1000};

    explicit TPlaceSearch(std::chrono::milliseconds MinInterval = DefaultInterval);
    TPlaceSearch(const TPlaceSearch &) = delete;
    TPlaceSearch &operator=(const TPlaceSearch &) = delete;

    void Search(TSearchService Service, const QString &Url, TSearchOutcomeEvent OnOutcome);
    void Cancel();
    // A search is waiting for its turn or for its answer.
    bool Busy() const { return FWaiting.has_value() || FRequests.Busy(); }

    std::chrono::milliseconds MinInterval;

private:
    struct TWaiting {
        TSearchService Service;
        QString Url;
        TSearchOutcomeEvent OnOutcome;
    };
    void Send(TWaiting Search);
    void Answered(const TWaiting &Search, const TServiceAnswer &Answer);

    TServiceRequests FRequests;
    QTimer FTurn;
    std::optional<TWaiting> FWaiting;
    std::optional<std::chrono::steady_clock::time_point> FLastSent;
    QHash<QString, TSearchAnswer> FRemembered; // by request address
};
