/*
 * Builds the linear degree-to-pixel mapping from a viewport rectangle and a control size, and
 * turns pixel positions back into degrees by scaling the pixel's share of the control's width or
 * height.
 */
#include "ViewTransform.h"

#include <cmath>

// The height is Bottom minus Top, south minus north, so it is negative and pixel y grows towards
// the south.
TViewTransform::TViewTransform(const TRectF &viewportLatLon, float controlWidth, float controlHeight)
    : FViewportLatLon(viewportLatLon)
    , FViewportWidth(viewportLatLon.Right - viewportLatLon.Left)
    , FViewportHeight(viewportLatLon.Bottom - viewportLatLon.Top)
    , FW(controlWidth)
    , FH(controlHeight)
{
}

float TViewTransform::LonToPx(double lon) const
{
    if (FViewportWidth == 0)
        return 0;
    // nearbyint rounds half to even in the default rounding mode
    return static_cast<float>(std::nearbyint(FW * (lon - FViewportLatLon.Left) / FViewportWidth));
}

float TViewTransform::LatToPx(double lat) const
{
    if (FViewportHeight == 0)
        return 0;
    return static_cast<float>(std::nearbyint(FH * (lat - FViewportLatLon.Top) / FViewportHeight));
}

void TViewTransform::PxToLonLat(double x, double y, TPointF &lonLat) const
{
    // For example, x = 50 on a control 100 wide over 2 degrees from Left = 10 gives 11.
    if (FW != 0)
        lonLat.X = static_cast<float>(x / FW * FViewportWidth + FViewportLatLon.Left);
    if (FH != 0)
        lonLat.Y = static_cast<float>(y / FH * FViewportHeight + FViewportLatLon.Top);
}
