/*
 * Builds route requests for two routing services and reads their XML answers into a track, its
 * length and the service's time text. A list index picks service and vehicle through
 * RoutingTypeAt, and RouteRequestUrl makes the address. ReadRouteAnswer checks the answer with
 * ReadTime, evens out line ends, cuts out the geometry, rewrites the Yours service's lines as
 * well-known text, and leaves parsing and summing to ReadRouteGeometry.
 */
#include "RouteRequest.h"

#include "FloatRange.h"
#include "MapGeometry.h"
#include "NumberFormat.h"
#include "ServiceRequest.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

namespace {
// The service's decimal numbers, "." whatever the user's locale; anything else reads as 0,
// and so does a number no float can hold (1e300 is finite, its float is not).
float ReadCoordinate(const QString &Text)
{
    bool ok = false;
    const double value = Text.trimmed().toDouble(&ok); // C locale by definition
    return ok ? NarrowToFloatOr(value, 0.0f) : 0.0f;
}

// The answer as lines joined by CR LF, the form the geometry rules are written for,
// whichever line ends the service used.
QString JoinedLines(const QByteArray &Answer)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // CR LF comes first among the alternatives so it counts as one line end: "a\r\nb\n" splits
    // into "a", "b" and "", the last is dropped, and the join gives "a\r\nb".
    QStringList lines = QString::fromUtf8(Answer).split(lineEnd);
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast(); // the last line's end starts no line
    return lines.join(QLatin1String("\r\n"));
}

// Returns the text after the first Open up to the next Close: empty without Open, and the rest of
// Text when there is no Close.
QString TextBetween(const QString &Text, QLatin1String Open, QLatin1String Close)
{
    const qsizetype start = Text.indexOf(Open);
    if (start < 0)
        return {};
    const qsizetype from = start + Open.size();
    const qsizetype end = Text.indexOf(Close, from);
    return Text.mid(from, end < 0 ? -1 : end - from);
}

// The root's direct "time" children; false when the answer is no well-formed document.
bool ReadTime(const QByteArray &Answer, QString &Time)
{
    QXmlStreamReader xml(Answer);
    // The root element sits at depth 1, so only its direct children reach depth 2; of several
    // "time" children the last one wins.
    int depth = 0;
    bool root = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            root = true;
            ++depth;
            if (depth == 2 && xml.name() == QLatin1String("time")) {
                Time = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth; // readElementText consumed the end element
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // An input with no element at all ends without an error, so root is checked as well.
    return !xml.hasError() && root;
}
} // namespace

const TRoutingType &RoutingTypeAt(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(RoutingTypes.size()))
        return RoutingTypes[0];
    return RoutingTypes[static_cast<std::size_t>(Index)];
}

bool RoutingOffersFastest(int Index)
{
    // 0 and 3 are the motorcar entries of the two services in RoutingTypes, so reordering that
    // list means changing these numbers.
    return Index == 0 || Index == 3;
}

bool RoutingIgnoresStopovers(int Index)
{
    return Index >= 0 && Index <= 2;
}

QString RoutingServiceName(TRoutingService Service)
{
    return Service == TRoutingService::Yours ? QStringLiteral("YOURS") : QCoreApplication::translate("OnlineServices", "Karvela routing API");
}

QString RouteRequestUrl(const TRoutingType &Type, const std::vector<TPointF> &Points, bool Fastest,
                        const QString &YoursHost, const QString &ProjectHost)
{
    if (Points.size() < 2)
        return {};
    const auto number = [](float Value) { return FormatGeneral(static_cast<double>(Value)); };
    const QString vehicle = QString::fromLatin1(Type.Vehicle);
    if (Type.Service == TRoutingService::Yours) {
        // Only the first and last point are sent, and stopovers are dropped; Y is the latitude and
        // X the longitude.
        const TPointF &from = Points.front();
        const TPointF &to = Points.back();
        return ServiceBase(YoursHost, false) + QStringLiteral("/api/1.0/gosmore.php?format=kml")
            + QStringLiteral("&flat=") + number(from.Y) + QStringLiteral("&flon=") + number(from.X)
            + QStringLiteral("&tlat=") + number(to.Y) + QStringLiteral("&tlon=") + number(to.X)
            + QStringLiteral("&v=") + vehicle + QStringLiteral("&fast=") + (Fastest ? QLatin1Char('1') : QLatin1Char('0'))
            + QStringLiteral("&layer=mapnik");
    }
    // Every point goes in order as latitude, "%7C" (a percent-encoded "|") and longitude: two
    // points give "/r/<lat>%7C<lon>/<lat>%7C<lon>/<vehicle>", with "/fastest" after it when asked.
    QString url = ServiceBase(ProjectHost, false) + QStringLiteral("/api/0.1/r");
    for (const TPointF &point : Points)
        url += QLatin1Char('/') + number(point.Y) + QStringLiteral("%7C") + number(point.X);
    url += QLatin1Char('/') + vehicle;
    if (Fastest)
        url += QStringLiteral("/fastest");
    return url;
}

void ReadRouteGeometry(const QString &Geometry, TRouteResult &Result)
{
    const qsizetype open = Geometry.indexOf(QLatin1Char('('));
    if (open < 0)
        return;
    const qsizetype close = Geometry.indexOf(QLatin1Char(')'), open + 1);
    const QString list = Geometry.mid(open + 1, close < 0 ? -1 : close - open - 1);
    std::optional<TPointF> previous;
    for (const QString &item : list.split(QLatin1Char(','))) {
        const QString pair = item.trimmed();
        // Splits at the first blank into longitude and latitude; an item without a blank gets
        // latitude 0 and is dropped below.
        const qsizetype space = pair.indexOf(QLatin1Char(' '));
        const float lon = ReadCoordinate(space < 0 ? pair : pair.left(space));
        const float lat = space < 0 ? 0.0f : ReadCoordinate(pair.mid(space + 1));
        // A zero coordinate drops the pair, and so does an unreadable number because it reads as
        // 0; the next kept point is measured from the last kept one.
        if (lon == 0 || lat == 0)
            continue;
        if (previous)
            Result.DistanceKm += GeoDistanceKm(previous->X, previous->Y, lon, lat);
        Result.Points.push_back({lon, lat});
        previous = Result.Points.back();
    }
}

std::optional<TRouteResult> ReadRouteAnswer(const QByteArray &Answer, TRoutingService Service)
{
    TRouteResult result;
    if (!ReadTime(Answer, result.Time))
        return std::nullopt;
    const QString text = JoinedLines(Answer);
    QString geometry = text.contains(QLatin1String("<wkt>"))
        ? TextBetween(text, QLatin1String("<wkt>"), QLatin1String("</wkt>"))
        : TextBetween(text, QLatin1String("<coordinates>"), QLatin1String("</coordinates>"));
    geometry = geometry.trimmed();
    if (Service == TRoutingService::Yours) {
        // One "lon,lat" pair per line becomes the well-known text's "(lon lat,lon lat)".
        geometry.replace(QLatin1Char(','), QLatin1Char(' '));
        geometry.replace(QLatin1String("\r\n"), QLatin1String(","));
        geometry = QLatin1Char('(') + geometry + QLatin1Char(')');
    }
    ReadRouteGeometry(geometry, result);
    // An answer without geometry still gives its Time and an empty track.
    return result;
}
