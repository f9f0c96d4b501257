#pragma once

#include "GeoTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The two routing services: YOURS (gosmore), which knows only start and end, and the
// project's own routing API, which follows every point in order.
enum class TRoutingService { Yours, Project };

struct TRoutingType {
    const char *Caption; // as the planner's list shows it, trailing spaces included
    TRoutingService Service;
    const char *Vehicle;
};

// In the order of the planner's list; the index, not the caption, chooses service and vehicle.
inline constexpr std::array<TRoutingType, 9> RoutingTypes{{
    {QT_TRANSLATE_NOOP("TFraRoutePlanner", "YOURS Motorcar"), TRoutingService::Yours, "motorcar"},
    {QT_TRANSLATE_NOOP("TFraRoutePlanner", "YOURS Bicycle "), TRoutingService::Yours, "bicycle"},
    {QT_TRANSLATE_NOOP("TFraRoutePlanner", "YOURS Foot "), TRoutingService::Yours, "foot"},
    {QT_TRANSLATE_NOOP("TFraRoutePlanner", "Karvela Motorcar (sk)"), TRoutingService::Project, "motorcar"},
    {QT_TRANSLATE_NOOP("TFraRoutePlanner", "Karvela Bicycle (sk)"), TRoutingService::Project, "bicycle"},
    {QT_TRANSLATE_NOOP("TFraRoutePlanner", "Karvela Hiking (sk)"), TRoutingService::Project, "hiking"},
    {QT_TRANSLATE_NOOP("TFraRoutePlanner", "Karvela Foot (sk)"), TRoutingService::Project, "foot"},
    {QT_TRANSLATE_NOOP("TFraRoutePlanner", "Beta BPACK: shortest (sk)"), TRoutingService::Project, "cars_shortest.bpack"},
    {QT_TRANSLATE_NOOP("TFraRoutePlanner", "Beta BPACK: fastest (sk)"), TRoutingService::Project, "cars_fastest.bpack"},
}};

// The type of a list index; with none chosen (or an index out of the list), YOURS by car.
const TRoutingType &RoutingTypeAt(int Index);
// Only these types let the user ask for the fastest route.
bool RoutingOffersFastest(int Index);
// The types whose service goes straight from start to end.
bool RoutingIgnoresStopovers(int Index);

// The service's name in failure messages.
QString RoutingServiceName(TRoutingService Service);

// The request for a route through Points (start first, end last); the host of the type's
// service is a base address, plain HTTP when it names no scheme. Empty with fewer than two
// points.
QString RouteRequestUrl(const TRoutingType &Type, const std::vector<TPointF> &Points, bool Fastest,
                        const QString &YoursHost, const QString &ProjectHost);

struct TRouteResult {
    std::vector<TPointF> Points; // the route's track, pairs with a zero coordinate left out
    float DistanceKm = 0;        // summed along Points, in single precision
    QString Time;                // as the service wrote it; YOURS sends none
};

// Reads a routing service's answer; nothing when it is not an XML document. An answer
// without geometry gives a result without points.
std::optional<TRouteResult> ReadRouteAnswer(const QByteArray &Answer, TRoutingService Service);

// The geometry's pairs, as well-known text "(lon lat, lon lat, ...)" (anything before the
// first "(" is ignored), into a track and its length.
void ReadRouteGeometry(const QString &Geometry, TRouteResult &Result);
