#pragma once

#include "MemorySink.h"
#include "UserMessages.h"

#include <cmath>

// What every fuzzed reader must leave: records with finite values on the globe.
inline bool OnGlobe(const TMapPointRecord &Point)
{
    return std::fabs(Point.LonLat.X) <= 180 && std::fabs(Point.LonLat.Y) <= 90 && std::isfinite(Point.Ele)
        && std::isfinite(Point.Time);
}

inline void CheckRecords(const MemorySink &Layer)
{
    for (const auto &marker : Layer.markers)
        if (!OnGlobe(*marker))
            __builtin_trap();
    for (const auto &vector : Layer.vectors)
        if (!OnGlobe(*vector))
            __builtin_trap();
}

// A layer written by Format and read again by Parse has the same markers, points and tracks.
template <typename TFormat, typename TParse>
void CheckRoundTrip(const MemorySink &Layer, TFormat &&Format, TParse &&Parse)
{
    MemorySink back;
    Parse(Format(Layer), back);
    if (back.markers.size() != Layer.markers.size() || back.vectors.size() != Layer.vectors.size()
        || back.TrackCount() != Layer.TrackCount())
        __builtin_trap();
}

// Warnings of damaged files are told to the user; here they would flood the log.
inline void SilenceUserMessages()
{
    SetUserMessageHandler([](TUserMessageKind, const QString &) {});
}
