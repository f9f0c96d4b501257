// Any bytes from a routing service, read as either service's answer: a route or nothing,
// never anything worse, and never a point with a zero or non-finite coordinate: a number
// beyond the float range, such as 1e300, must not become an infinite point.
#include "RouteRequest.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {
void CheckAnswer(const QByteArray &bytes)
{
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
}
} // namespace

// Answers that once broke the rule are checked at every start, whatever the corpus holds.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (const char *answer : {"<route><wkt>LINESTRING(17 48, 1e300 48, 17 -1e300)</wkt></route>",
                               "<kml><coordinates>17,48\n1e300,48\n3.5e38,-3.5e38</coordinates></kml>"})
        CheckAnswer(QByteArray(answer));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CheckAnswer(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
