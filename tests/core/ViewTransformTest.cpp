/*
 * Checks that TViewTransform maps a longitude/latitude rectangle linearly onto a pixel grid and
 * back. The rectangle's first corner lands on pixel 0,0, pixel results round half to even, and an
 * axis of zero pixels leaves that coordinate of the output point as it was.
 */
#include "ViewTransform.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewTransform, MapsDegreesLinearlyOntoPixels)
{
    // 100 x 50 pixels showing 10..20 east, 50..45 north
    const TViewTransform view(TRectF{10.0f, 50.0f, 20.0f, 45.0f}, 100, 50);
    EXPECT_FLOAT_EQ(view.ViewportWidth(), 10.0f);
    // The height is the bottom minus the top, 45 - 50 = -5, so latitude falls as rows grow.
    EXPECT_FLOAT_EQ(view.ViewportHeight(), -5.0f);
    EXPECT_EQ(view.LonToPx(10.0), 0.0f);
    EXPECT_EQ(view.LonToPx(20.0), 100.0f);
    EXPECT_EQ(view.LatToPx(50.0), 0.0f);
    EXPECT_EQ(view.LatToPx(45.0), 50.0f);

    TPointF p;
    view.PxToLonLat(50, 25, p);
    EXPECT_FLOAT_EQ(p.X, 15.0f);
    EXPECT_FLOAT_EQ(p.Y, 47.5f);
}

TEST(ViewTransform, PixelsRoundHalfToEven)
{
    const TViewTransform view(TRectF{0.0f, 0.0f, 100.0f, -100.0f}, 100, 100);
    EXPECT_EQ(view.LonToPx(2.5), 2.0f);
    EXPECT_EQ(view.LonToPx(3.5), 4.0f);
    // Latitude -2.5 over a height of -100 on 100 rows gives 2.5, which rounds to the even 2.
    EXPECT_EQ(view.LatToPx(-2.5), 2.0f);
    EXPECT_EQ(view.LatToPx(-3.5), 4.0f);
}

TEST(ViewTransform, AnAxisOfSizeZeroKeepsThePreviousCoordinate)
{
    const TViewTransform view(TRectF{10.0f, 50.0f, 20.0f, 45.0f}, 0, 50);
    TPointF p{7.0f, 7.0f};
    view.PxToLonLat(30, 0, p);
    EXPECT_FLOAT_EQ(p.X, 7.0f);
    EXPECT_FLOAT_EQ(p.Y, 50.0f);
}

} // namespace
