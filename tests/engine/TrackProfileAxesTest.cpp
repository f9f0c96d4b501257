// The profile chart against time and as speed, and the point under the pointer on the
// chart and on the map.
#include "KxMapTrackProfile.h"

#include "MapVectorLayer.h"
#include "TrackProfileSeries.h"
#include "ViewTransform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <cmath>

namespace {

constexpr float KmPerDegreeLat = 111.19493f;
constexpr double Day0 = 45000;

using A = TMapTrackProfileAxisType;

class TrackProfileAxes : public ::testing::Test {
protected:
    // Points every 100 m north on the meridian 17 E, 18 s apart (20 km/h), 10 m higher each.
    void Walk(int Count, double StartKm, double StartSeconds, bool Ends)
    {
        for (int i = 0; i < Count; ++i) {
            TMapVectorRecord &p = layer.NewVector(17.0f, 48.0f + static_cast<float>((StartKm + 0.1 * i) / KmPerDegreeLat),
                                                  Ends && i == Count - 1);
            p.Time = Day0 + (StartSeconds + 18.0 * i) / 86400;
            p.Ele = static_cast<float>(300 + 10 * i);
        }
    }
    void Show(A X, A Y)
    {
        chart.resize(500, 180);
        chart.SetActiveLayout(&layer);
        chart.SetAxes(X, Y);
    }

    TMapVectorLayer layer{nullptr, QStringLiteral("track")};
    TKxMapTrackProfile chart;
};

TEST_F(TrackProfileAxes, AgainstTimeInMinutesWithClockSteps)
{
    Walk(201, 0, 0, true); // an hour
    Show(A::tpatTime, A::tpatElevation);
    EXPECT_FLOAT_EQ(chart.Measures.Left, 0);
    EXPECT_NEAR(chart.Measures.Right, 60, 1e-3);
    EXPECT_FLOAT_EQ(chart.Measures.Bottom, 300);
    EXPECT_FLOAT_EQ(chart.Measures.Top, 2300);
    // 452 pixels make 9 labels; a step of 7 minutes becomes 10.
    EXPECT_EQ(chart.DistanceLabels(), (std::vector<double>{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(TKxMapTrackProfile::AxisValueText(A::tpatTime, 50), QStringLiteral("0:50"));
    EXPECT_EQ(TKxMapTrackProfile::AxisValueText(A::tpatTime, 90), QStringLiteral("1:30"));
    EXPECT_EQ(TKxMapTrackProfile::AxisValueText(A::tpatSpeed, 12.5), QStringLiteral("12.5"));
    ASSERT_FALSE(chart.ScreenXValues.empty());
    EXPECT_NEAR(chart.ScreenXValues.back().XValue, 60, 1e-3);
    EXPECT_NEAR(chart.ScreenXValues.back().DistanceKm, 20, 0.01);
}

// Speed over the last segments: 20 km/h all along; the first point of a track has none.
// Points without times, and hidden tracks, are left out; time goes on across the tracks.
TEST_F(TrackProfileAxes, SpeedAndWhatIsLeftOut)
{
    Walk(20, 0, 0, true);
    Walk(5, 10, 600, true); // hidden below
    Walk(20, 20, 1200, false);
    for (int i = 0; i < 3; ++i)
        layer.MapVectors[static_cast<std::size_t>(25 + i)]->Time = 0;
    layer.SetTrackVisible(1, false);
    Show(A::tpatDistance, A::tpatSpeed);
    EXPECT_FLOAT_EQ(chart.Measures.Bottom, 0);
    EXPECT_NEAR(chart.Measures.Top, 20, 0.1);
    EXPECT_NEAR(chart.Measures.Left, 0.1, 0.001) << "the first point has no speed";
    EXPECT_NEAR(chart.Measures.Right, 3.8, 0.01) << "1.9 km a track, the hidden one not counted";
    for (const TMapTrackProfileElement &e : chart.ScreenXValues) {
        EXPECT_NEAR(e.YValue, 20, 0.1) << e.PointIndex;
        EXPECT_FALSE(e.PointIndex >= 20 && e.PointIndex < 29) << e.PointIndex;
    }

    chart.SetAxes(A::tpatTime, A::tpatElevation);
    EXPECT_NEAR(chart.Measures.Right, (1200 + 19 * 18) / 60.0, 1e-3);
    EXPECT_EQ(TKxMapTrackProfile::GetAsixTypeText(A::tpatSpeed), QStringLiteral("Speed [km/h]"));
}

// What a tooltip asks of one point is what the walk along the layer gives it.
TEST_F(TrackProfileAxes, ValuesOfOnePointAreThoseOfTheWalk)
{
    Walk(12, 0, 0, true);
    Walk(12, 5, 900, false);
    layer.MapVectors[3]->Time = 0;
    layer.MapVectors[5]->LonLat.Y += 0.002f; // a detour: speeds differ
    TProfileWalk walk;
    for (std::size_t i = 0; i < layer.MapVectors.size(); ++i) {
        ASSERT_TRUE(walk.Add(*layer.MapVectors[i]));
        const TProfileValues &expected = walk.Values();
        const TProfileValues one = ProfileValuesAt(layer, i, expected.DistanceKm);
        EXPECT_EQ(one.SpeedKmh.has_value(), expected.SpeedKmh.has_value()) << i;
        if (one.SpeedKmh && expected.SpeedKmh) {
            EXPECT_NEAR(*one.SpeedKmh, *expected.SpeedKmh, 1e-6) << i;
        }
        EXPECT_EQ(one.Ele, expected.Ele);
    }
    EXPECT_FALSE(ProfileValuesAt(layer, 0, 0).SpeedKmh.has_value());
    EXPECT_FALSE(ProfileValuesAt(layer, 12, 0).SpeedKmh.has_value()) << "a track's first point";
    EXPECT_FALSE(ProfileValuesAt(layer, 99, 0).SpeedKmh.has_value());
}

TEST_F(TrackProfileAxes, PointerOnTheChartAndOnTheMap)
{
    Walk(50, 0, 0, false);
    Show(A::tpatDistance, A::tpatElevation);
    QSignalSpy changes(&chart, &TKxMapTrackProfile::HoveredPlaceChanged);
    const TMapTrackProfileElement middle = chart.ScreenXValues[chart.ScreenXValues.size() / 2];
    QMouseEvent move(QEvent::MouseMove, QPointF(middle.ScreenX + 0.4, 50), chart.mapToGlobal(QPointF(middle.ScreenX, 50)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    ASSERT_TRUE(chart.HoveredPlace().has_value());
    EXPECT_EQ(*chart.HoveredPlace(), middle.LonLat);
    EXPECT_EQ(changes.count(), 1);
    const QString text = chart.ElementText(*chart.HoveredElement());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Distance: 2.")) && text.contains(QStringLiteral("\nElevation: "))
                && text.contains(QStringLiteral("\nTime: 00:0")) && text.contains(QStringLiteral("\nSpeed: 20.0 km/h")))
        << qPrintable(text);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chart, &leave);
    EXPECT_FALSE(chart.HoveredPlace().has_value());
    EXPECT_EQ(changes.count(), 2);

    // On the map: near a plotted point it is marked on the chart, not handed back to the map.
    const TViewTransform view({16.99f, 48.03f, 17.01f, 47.99f}, 400, 800);
    const TPointF place = chart.ScreenXValues[10].LonLat;
    chart.FollowMapPointer(view, {view.LonToPxExact(place.X) + 3, view.LatToPxExact(place.Y) - 2});
    ASSERT_NE(chart.HoveredElement(), nullptr);
    EXPECT_EQ(chart.HoveredElement()->LonLat, place);
    EXPECT_FALSE(chart.HoveredPlace().has_value());
    chart.FollowMapPointer(view, {view.LonToPxExact(place.X) + 40, view.LatToPxExact(place.Y)});
    EXPECT_EQ(chart.HoveredElement(), nullptr);
}

} // namespace
