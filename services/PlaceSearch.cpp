/*
 * Builds search addresses for the project's API and for Nominatim, turns their JSON answers into
 * lists of TSearchObject, and paces requests through TPlaceSearch. Search drops whatever came
 * before and answers a remembered URL at once. Otherwise it sends the request now or parks the
 * search in FWaiting for the single-shot FTurn timer. Send stamps FLastSent and hands the request
 * to FRequests. Answered stamps it again, builds the failure text or the parsed answer, remembers
 * answers that listed places, and calls OnOutcome.
 */
#include "PlaceSearch.h"

#include "NumberFormat.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {
bool EncodedByte(unsigned char Byte)
{
    // Spaces, control bytes, DEL and every byte of a multi-byte UTF-8 character are escaped. So is
    // each listed character, since these carry meaning in a URL.
    if (Byte <= 0x20 || Byte >= 0x7F)
        return true;
    static constexpr char Reserved[] = "\"%<>[\\]^`{|}#&+/:;=?@";
    // The loop also visits the array's terminating zero, which the c != '\0' test skips.
    for (const char c : Reserved)
        if (c != '\0' && static_cast<unsigned char>(c) == Byte)
            return true;
    return false;
}

QString Text(const QJsonObject &Object, const char *Key)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return FormatGeneral(value.toDouble());
    return {};
}

// Services write numbers as numbers or as text ("50.84"); anything else counts as missing.
std::optional<double> Number(const QJsonObject &Object, const char *Key)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok); // C locale: "." whatever the system
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // NaN or infinity, from either form, counts as missing.
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// A position off the globe would put the map and its markers nowhere: it counts as missing.
double Coordinate(const QJsonObject &Object, const char *Key, double Limit)
{
    const std::optional<double> value = Number(Object, Key);
    // A value that is missing or out of range gives 0.0, so a latitude of 95 puts the place at 0.
    return value && std::fabs(*value) <= Limit ? *value : 0.0;
}

std::int64_t Id(const QJsonObject &Object, const char *Key)
{
    const QJsonValue value = Object.value(QLatin1String(Key));
    if (value.isString()) {
        bool ok = false;
        const qlonglong id = value.toString().trimmed().toLongLong(&ok);
        return ok ? id : 0;
    }
    const std::optional<double> number = Number(Object, Key);
    // Magnitudes of 9.2e18 or more, at the edge of int64's range, give 0, so the cast below cannot
    // overflow. toInteger returns a whole number as it is; for a fraction it returns the truncated
    // cast.
    if (!number || std::fabs(*number) >= 9.2e18)
        return 0;
    return value.toInteger(static_cast<std::int64_t>(*number));
}

TSearchObject ProjectPlace(const QJsonObject &Object)
{
    TSearchObject place;
    place.Kind = Text(Object, "type");
    place.Name = Text(Object, "name");
    place.Icon = Text(Object, "icon");
    place.IsIn = Text(Object, "is_in");
    place.Category = Text(Object, "category");
    place.Id = Id(Object, "node_id");
    place.Lat = Coordinate(Object, "lat", 90);
    place.Lon = Coordinate(Object, "lon", 180);
    return place;
}

TSearchObject NominatimPlace(const QJsonObject &Object)
{
    TSearchObject place;
    place.Kind = Text(Object, "type");
    place.Name = Text(Object, "display_name");
    place.Icon = Text(Object, "icon");
    // The "jsonv2" form names the class "category".
    place.Category = Object.contains(QLatin1String("class")) ? Text(Object, "class") : Text(Object, "category");
    place.Id = Id(Object, "osm_id");
    place.Lat = Coordinate(Object, "lat", 90);
    place.Lon = Coordinate(Object, "lon", 180);
    return place;
}
} // namespace

QString EncodeSearchQuery(const QString &Query)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = Query.toUtf8();
    QString encoded;
    // Each byte becomes at most three characters, so this reserves the longest possible result.
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (EncodedByte(byte)) {
            // A space (0x20) becomes "%20" and '&' (0x26) becomes "%26", so "a b&c" is written
            // "a%20b%26c".
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(Hex[byte >> 4]);
            encoded += QLatin1Char(Hex[byte & 0x0F]);
        } else {
            encoded += QLatin1Char(c);
        }
    }
    return encoded;
}

QString ProjectSearchUrl(const QString &Host, const QString &Query, double Lat, double Lon)
{
    return ServiceBase(Host, false) + QStringLiteral("/api/0.1/q/") + EncodeSearchQuery(Query)
        + QStringLiteral("?lat=") + FormatGeneral(Lat) + QStringLiteral("&lon=") + FormatGeneral(Lon);
}

QString NominatimSearchUrl(const QString &Host, const QString &Query)
{
    return ServiceBase(Host, true) + QStringLiteral("/search?q=") + EncodeSearchQuery(Query)
        + QStringLiteral("&format=json&limit=30");
}

QString SearchServiceName(TSearchService Service)
{
    return Service == TSearchService::Nominatim ? QStringLiteral("Nominatim")
                                                : QCoreApplication::translate("OnlineServices", "The Karvela project's search API");
}

TSearchAnswer ParseSearchAnswer(TSearchService Service, const QByteArray &Body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(Body, &error);
    TSearchAnswer answer;
    // A parse error leaves Kind at its default, Unreadable, with no places.
    if (error.error != QJsonParseError::NoError)
        return answer; // Unreadable
    // Valid JSON that is not an array, such as an error object, gives NotAList.
    if (!document.isArray()) {
        answer.Kind = TSearchAnswerKind::NotAList;
        return answer;
    }
    answer.Kind = TSearchAnswerKind::Places;
    const QJsonArray places = document.array();
    answer.Places.reserve(static_cast<std::size_t>(places.size()));
    for (const QJsonValue &element : places) {
        const QJsonObject object = element.toObject(); // a stray value gives an empty place
        answer.Places.push_back(Service == TSearchService::Nominatim ? NominatimPlace(object) : ProjectPlace(object));
    }
    return answer;
}

QString SearchItemText(TSearchService Service, const TSearchObject &Place)
{
    if (Service == TSearchService::Nominatim)
        return Place.Name;
    // Name "Main Square", IsIn "Old Town" and Category "square" give "Main Square, Old Town /
    // square"; an empty part adds no separator.
    QString text = Place.Name;
    if (!Place.IsIn.isEmpty())
        text += QStringLiteral(", ") + Place.IsIn;
    if (!Place.Category.isEmpty())
        text += QStringLiteral(" / ") + Place.Category;
    return text;
}

TPlaceSearch::TPlaceSearch(std::chrono::milliseconds MinInterval) : MinInterval(MinInterval)
{
    // The timer fires once per start. Its handler sends the parked search if one is still waiting,
    // clearing FWaiting first so that Busy no longer counts it as waiting.
    FTurn.setSingleShot(true);
    QObject::connect(&FTurn, &QTimer::timeout, [this] {
        if (!FWaiting)
            return;
        TWaiting search = std::move(*FWaiting);
        FWaiting.reset();
        Send(std::move(search));
    });
}

void TPlaceSearch::Search(TSearchService Service, const QString &Url, TSearchOutcomeEvent OnOutcome)
{
    Cancel();
    const auto remembered = FRemembered.constFind(Url);
    if (remembered != FRemembered.constEnd()) {
        // A remembered answer is handed over synchronously, inside Search, with an empty Failure.
        OnOutcome(TSearchOutcome{QString(), *remembered});
        return;
    }
    TWaiting search{Service, Url, std::move(OnOutcome)};
    const auto now = std::chrono::steady_clock::now();
    // With the 1000 ms default and the last request 300 ms ago, the search waits 700 ms. ceil
    // keeps the wait from ending a fraction of a millisecond early.
    if (FLastSent && now - *FLastSent < MinInterval) {
        FWaiting = std::move(search);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(MinInterval - (now - *FLastSent));
        FTurn.start(wait);
        return;
    }
    Send(std::move(search));
}

void TPlaceSearch::Cancel()
{
    FTurn.stop();
    FWaiting.reset();
    if (FRequests.Busy()) // it may reach the service still, until the pool drops it
        FLastSent = std::chrono::steady_clock::now();
    FRequests.Cancel();
}

void TPlaceSearch::Send(TWaiting Search)
{
    FLastSent = std::chrono::steady_clock::now();
    // Url is copied before the lambda moves Search, because the order in which Get's arguments are
    // evaluated is unspecified; without the copy, a moved-from Url could be read.
    const QString url = Search.Url;
    FRequests.Get(url, [this, search = std::move(Search)](const TServiceAnswer &Answer) { Answered(search, Answer); });
}

void TPlaceSearch::Answered(const TWaiting &Search, const TServiceAnswer &Answer)
{
    // The pool may hold a request back for a while (its first worker starting, another
    // request before it): the service saw it no later than now.
    FLastSent = std::chrono::steady_clock::now();
    TSearchOutcome outcome;
    // An empty failure text means the request succeeded, and only then is the body parsed.
    outcome.Failure = ServiceFailureText(SearchServiceName(Search.Service), Search.Url, Answer);
    if (outcome.Failure.isEmpty()) {
        outcome.Answer = ParseSearchAnswer(Search.Service, Answer.Body);
        // An Unreadable body becomes a failure, while NotAList passes through with no Failure
        // text.
        if (outcome.Answer.Kind == TSearchAnswerKind::Unreadable)
            outcome.Failure = UnreadableAnswerText();
        else if (outcome.Answer.Kind == TSearchAnswerKind::Places)
            FRemembered.insert(Search.Url, outcome.Answer); // anything else is asked again
    }
    Search.OnOutcome(outcome);
}
