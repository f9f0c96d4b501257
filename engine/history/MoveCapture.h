#pragma once

#include "GeoTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The selected points of the layers a drag may move, with their places when it started.
struct TMoveCapture {
    struct TPoint {
        bool Marker = false;
        std::size_t Index = 0;
        TPointF From;
    };
    struct TLayer {
        std::uint64_t Serial = 0;
        std::size_t MarkerCount = 0;
        std::size_t VectorCount = 0;
        std::uint64_t MarkerRemovals = 0;
        std::uint64_t WorkBefore = 0;
        std::vector<TPoint> Points;
    };
    std::vector<TLayer> Layers;
};
