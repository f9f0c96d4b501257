/*
 * Holds pixels-per-degree factors taken from a viewport and control size, and inverts that mapping
 * for pointer positions.
 */
#include "ViewTransform.h"

// A viewport side of size 0 gives a factor of 0, so places map to the origin instead of dividing
// by zero.
TViewTransform::TViewTransform(const TRectF &viewportLatLon, float controlWidth, float controlHeight)
    : FViewportLatLon(viewportLatLon)
    , FViewportWidth(viewportLatLon.Right - viewportLatLon.Left)
    , FViewportHeight(viewportLatLon.Bottom - viewportLatLon.Top)
    , FW(controlWidth)
    , FH(controlHeight)
    , FPxPerLon(FViewportWidth != 0 ? FW / static_cast<double>(FViewportWidth) : 0)
    , FPxPerLat(FViewportHeight != 0 ? FH / static_cast<double>(FViewportHeight) : 0)
{
}

void TViewTransform::PxToLonLat(double x, double y, TPointF &lonLat) const
{
    // Adding the origin back undoes WithOrigin, so a pixel of a part maps to the same place as in
    // the whole view.
    if (FW != 0)
        lonLat.X = static_cast<float>((x + FOriginX) / FW * FViewportWidth + FViewportLatLon.Left);
    if (FH != 0)
        lonLat.Y = static_cast<float>((y + FOriginY) / FH * FViewportHeight + FViewportLatLon.Top);
}
