// Any bytes from a routing service, read as either service's answer: a route or nothing,
// never anything worse, and never a point with a zero or non-finite coordinate.
#include "RouteRequest.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const TRoutingService service : {TRoutingService::Yours, TRoutingService::Project}) {
        const std::optional<TRouteResult> route = ReadRouteAnswer(bytes, service);
        if (!route)
            continue;
        for (const TPointF &point : route->Points)
            if (point.X == 0 || point.Y == 0 || !std::isfinite(point.X) || !std::isfinite(point.Y))
                __builtin_trap();
        if (!(route->DistanceKm >= 0))
            __builtin_trap();
    }
    return 0;
}
