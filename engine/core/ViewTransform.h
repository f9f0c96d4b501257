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

    // Whole pixels, rounded half to even.
    float LonToPx(double lon) const;
    float LatToPx(double lat) const;

    // Converts a pixel position; an axis of size 0 leaves that coordinate of `lonLat` as it was.
    void PxToLonLat(double x, double y, TPointF &lonLat) const;

private:
    TRectF FViewportLatLon;
    float FViewportWidth = 0;
    float FViewportHeight = 0;
    float FW = 0;
    float FH = 0;
};
