#pragma once

#include "GeoTypes.h"

// The linear mapping between degrees and control pixels that vector drawing and pointer
// positions use. It is built from the viewport of the last paint, so it follows the scale
// of the centre tile rather than the Mercator formulas.
class TViewTransform {
public:
    TViewTransform() = default;
    TViewTransform(const TRectF &viewportLatLon, float controlWidth, float controlHeight);

    const TRectF &ViewportLatLon() const { return FViewportLatLon; }
    float ViewportWidth() const { return FViewportWidth; }   // east - west
    float ViewportHeight() const { return FViewportHeight; } // south - north, negative

    // Whole pixels, rounded half to even. Painting converts every track point with these,
    // so they are inline and free of library calls.
    float LonToPx(double lon) const { return RoundHalfEven((lon - FViewportLatLon.Left) * FPxPerLon); }
    float LatToPx(double lat) const { return RoundHalfEven((lat - FViewportLatLon.Top) * FPxPerLat); }

    // Converts a pixel position; an axis of size 0 leaves that coordinate of `lonLat` as it was.
    void PxToLonLat(double x, double y, TPointF &lonLat) const;

private:
    // Adding and taking away 1.5 * 2^52 leaves a double rounded to an integer in the
    // default rounding mode, half to even; beyond that range the value is kept as it is.
    static float RoundHalfEven(double v)
    {
        constexpr double magic = 6755399441055744.0;
        if (!(v > -1e15 && v < 1e15))
            return static_cast<float>(v);
        volatile double shifted = v + magic; // not to be folded away by the optimiser
        return static_cast<float>(shifted - magic);
    }

    TRectF FViewportLatLon;
    float FViewportWidth = 0;
    float FViewportHeight = 0;
    float FW = 0;
    float FH = 0;
    double FPxPerLon = 0;
    double FPxPerLat = 0;
};
