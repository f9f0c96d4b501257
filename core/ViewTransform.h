#pragma once

#include "GeoTypes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include <cmath>
#endif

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
    float LonToPx(double lon) const { return RoundHalfEven((lon - FViewportLatLon.Left) * FPxPerLon) - FOriginX; }
    float LatToPx(double lat) const { return RoundHalfEven((lat - FViewportLatLon.Top) * FPxPerLat) - FOriginY; }
    // Before rounding: where a place lies between the pixels.
    double LonToPxExact(double lon) const { return (lon - FViewportLatLon.Left) * FPxPerLon - FOriginX; }
    double LatToPxExact(double lat) const { return (lat - FViewportLatLon.Top) * FPxPerLat - FOriginY; }

    // The same mapping with the pixel (X, Y) of the view as the origin, for painting a part
    // of the view on its own: every position moves by whole pixels, so the part's pixels
    // are those of the whole.
    TViewTransform WithOrigin(int X, int Y) const
    {
        TViewTransform part = *this;
        part.FOriginX = static_cast<float>(X);
        part.FOriginY = static_cast<float>(Y);
        return part;
    }

    // Converts a pixel position; an axis of size 0 leaves that coordinate of `lonLat` as it was.
    void PxToLonLat(double x, double y, TPointF &lonLat) const;

private:
    // The processor's conversion rounds half to even in the default rounding mode; values
    // beyond the pixel range (and NaN) are kept as they are.
    static float RoundHalfEven(double v)
    {
        if (!(v > -1e15 && v < 1e15))
            return static_cast<float>(v);
#if defined(__SSE2__)
        return static_cast<float>(_mm_cvtsd_si64(_mm_set_sd(v)));
#else
        return static_cast<float>(std::nearbyint(v));
#endif
    }

    TRectF FViewportLatLon;
    float FViewportWidth = 0;
    float FViewportHeight = 0;
    float FW = 0;
    float FH = 0;
    double FPxPerLon = 0;
    double FPxPerLat = 0;
    float FOriginX = 0;
    float FOriginY = 0;
};
