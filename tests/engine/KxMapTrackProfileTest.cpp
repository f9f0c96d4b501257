#include "KxMapTrackProfile.h"

#include "MapVectorLayer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QResizeEvent>

#include <vector>

namespace {

constexpr float KmPerDegreeLat = 111.19493f; // 6371 km * pi / 180

// A track point `km` north of 48 N on the meridian 17 E.
struct TPoint {
    double km;
    float ele;
    bool end = false;
};

// Points on the meridian 17 E, each `km` north of 48 N.
void Fill(TMapVectorLayer &layer, const std::vector<TPoint> &points)
{
    for (const TPoint &p : points) {
        const int i = layer.AddVector(17.0f, 48.0f + static_cast<float>(p.km / KmPerDegreeLat), p.end);
        layer.MapVectors[static_cast<std::size_t>(i)]->Ele = p.ele;
    }
}

class TrackProfile : public ::testing::Test {
protected:
    void Show(int w, int h, const std::vector<TPoint> &points)
    {
        Fill(layer, points);
        chart.resize(w, h);
        chart.SetActiveLayout(&layer);
    }
    // Plot rectangle: the graph area shrunk by 4 pixels.
    TRectF Plot() const
    {
        const TRectF g = chart.GetGraphAreaRect();
        return {g.Left + 4, g.Top + 4, g.Right - 4, g.Bottom - 4};
    }

    TMapVectorLayer layer{nullptr, QStringLiteral("track")};
    TKxMapTrackProfile chart;
};

int CountBright(const QImage &image, const QRect &region)
{
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            n += qGray(image.pixel(x, y)) > 60;
    return n;
}

TEST(TrackProfileStatic, GranularityKeepsOneSignificantDigit)
{
    const std::pair<float, float> cases[] = {
        {37, 40}, {150, 200}, {250, 200}, {96, 100}, {1.4f, 1}, {0.5f, 0.5f}, {0, 0}, {8600, 9000},
    };
    for (const auto &[step, expected] : cases)
        EXPECT_EQ(TKxMapTrackProfile::GetGranularity(step), expected) << step;
}

TEST(TrackProfileStatic, AxisTypeTexts)
{
    using A = TMapTrackProfileAxisType;
    EXPECT_EQ(TKxMapTrackProfile::GetAsixTypeText(A::tpatDistance), QStringLiteral("Distance [km]"));
    EXPECT_EQ(TKxMapTrackProfile::GetAsixTypeText(A::tpatTime), QStringLiteral("Time"));
    EXPECT_EQ(TKxMapTrackProfile::GetAsixTypeText(A::tpatElevation), QStringLiteral("Elevation [m]"));
    EXPECT_EQ(TKxMapTrackProfile::GetAsixTypeText(static_cast<A>(9)), QStringLiteral("n/a"));
}

TEST_F(TrackProfile, GraphAreaLeavesRoomForLabelsOnlyAbove300Pixels)
{
    chart.resize(300, 120);
    EXPECT_EQ(chart.GetGraphAreaRect(), (TRectF{8, 8, 292, 112}));
    chart.resize(301, 180);
    EXPECT_EQ(chart.GetGraphAreaRect(), (TRectF{40, 8, 293, 160}));
}

TEST_F(TrackProfile, LabelStepsFollowTheChartSize)
{
    // 3.2 km in 500 px: step 0.36 rounds to 0 and becomes 1 km.
    // 120 .. 980 m in 180 px: 10 labels, step 86 -> 90, starting below the range at 90.
    Show(500, 180, {{0, 120}, {3.2, 980}});
    EXPECT_NEAR(chart.Measures.Right, 3.2, 0.01);
    EXPECT_EQ(chart.DistanceLabels(), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(chart.ElevationLabels(), (std::vector<double>{90, 180, 270, 360, 450, 540, 630, 720, 810, 900}));
}

TEST_F(TrackProfile, PointsSpanThePlotAndShareNoPixelColumn)
{
    // C and D lie 1 m apart: one column, taken by C.
    Show(400, 180, {{0, 300}, {2, 500}, {2.001, 420}, {3, 400}});
    const TRectF plot = Plot();
    EXPECT_EQ(chart.Measures.Top, 500);
    EXPECT_EQ(chart.Measures.Bottom, 300);
    ASSERT_EQ(chart.ScreenXValues.size(), 3u);
    const auto &e = chart.ScreenXValues;
    EXPECT_EQ(e.front().ScreenX, plot.Left);
    EXPECT_EQ(e.back().ScreenX, plot.Right);
    EXPECT_EQ(e[0].ScreenY, plot.Bottom);
    EXPECT_EQ(e[1].ScreenY, plot.Top);
    EXPECT_EQ(e[1].YValue, 500);
    EXPECT_EQ(e[1].LonLat, layer.MapVectors[1]->LonLat);
    for (std::size_t i = 1; i < e.size(); ++i)
        EXPECT_LT(e[i - 1].ScreenX, e[i].ScreenX);
    EXPECT_EQ(e[0].ParentMapLayer, &layer);
}

TEST_F(TrackProfile, NoDistanceAcrossATrackBreak)
{
    // The second track lies 74 km east; its first point starts where the first track ended
    // and so shares that column.
    Show(400, 180, {{0, 100}, {1, 200, true}});
    const int second = layer.AddVector(18, 48, false);
    layer.MapVectors[static_cast<std::size_t>(second)]->Ele = 150;
    layer.AddVector(18, 48 + 1 / KmPerDegreeLat, false);
    layer.MapVectors.back()->Ele = 120;
    chart.SetActiveLayout(&layer);

    EXPECT_NEAR(chart.Measures.Right, 2.0, 0.01);
    ASSERT_EQ(chart.ScreenXValues.size(), 3u);
    EXPECT_TRUE(chart.ScreenXValues[1].EndOfTrack);
    EXPECT_NEAR(chart.ScreenXValues[1].XValue, 1.0, 0.01);
    EXPECT_NEAR(chart.ScreenXValues[2].XValue, 2.0, 0.01);
}

// A chart never stands as an empty black box: a track it cannot plot says why in the
// chart (a receiver that never moved, a track without heights), and a track at one height
// is a level line.
TEST_F(TrackProfile, ATrackWithoutAProfileSaysWhyAndALevelTrackIsALine)
{
    const struct {
        const char *name;
        std::vector<TPoint> points;
        const char *why;
    } cases[] = {
        {"one point", {{0, 500}}, "All points of this track lie on one spot."},
        {"a receiver that never moved", {{0, 30}, {0, 30.1f}, {0, 30.2f}, {0, 30.2f}, {0, 30.1f}},
         "All points of this track lie on one spot."},
        {"no heights", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "This track has no elevations."},
        {"no track", {}, "This layer has no track."},
    };
    chart.resize(400, 180);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        layer.ClearVectors();
        Fill(layer, c.points);
        chart.SetActiveLayout(&layer);
        EXPECT_TRUE(chart.ScreenXValues.empty());
        EXPECT_EQ(chart.EmptyText(), QString::fromUtf8(c.why));
        const QImage image = chart.grab().toImage();
        const TRectF g = chart.GetGraphAreaRect();
        const int middle = static_cast<int>((g.Top + g.Bottom) / 2);
        EXPECT_GT(CountBright(image, QRect(static_cast<int>(g.Left) + 8, middle - 8, static_cast<int>(g.Width()) - 16, 16)), 20)
            << "the reason is written in the chart";
    }

    layer.ClearVectors();
    Fill(layer, {{0, 500}, {2.5, 500}});
    chart.SetActiveLayout(&layer);
    EXPECT_EQ(chart.EmptyText(), QString());
    ASSERT_EQ(chart.ScreenXValues.size(), 2u);
    EXPECT_EQ(chart.ScreenXValues[0].ScreenY, chart.ScreenXValues[1].ScreenY);
    EXPECT_NEAR(chart.ScreenXValues[0].ScreenY, (Plot().Top + Plot().Bottom) / 2, 1);
    EXPECT_EQ(chart.DistanceLabels(), (std::vector<double>{0, 1, 2}));
    EXPECT_TRUE(chart.ElevationLabels().empty());

    chart.SetActiveLayout(nullptr);
    EXPECT_TRUE(chart.ScreenXValues.empty());
    EXPECT_EQ(chart.EmptyText(), QString());
}

// A point without elevation stays out of the range and out of the plot: plotted at 0 m it
// would drag the outline far below a walk at 300 to 305 m and leave the chart black.
TEST_F(TrackProfile, PointsWithoutElevationStayOutOfThePlot)
{
    Show(400, 180, {{0, 0}, {1, 300}, {2, 305}, {3, 0}, {4, 302}});
    ASSERT_EQ(chart.ScreenXValues.size(), 3u);
    for (const TMapTrackProfileElement &e : chart.ScreenXValues) {
        EXPECT_GE(e.ScreenY, Plot().Top);
        EXPECT_LE(e.ScreenY, Plot().Bottom);
    }
    EXPECT_NEAR(chart.ScreenXValues.front().XValue, 1, 0.01);
    EXPECT_NEAR(chart.ScreenXValues.back().XValue, 4, 0.01);
}

TEST_F(TrackProfile, ResizeRebuildsThePlot)
{
    Show(260, 120, {{0, 100}, {3, 200}});
    const QSize old = chart.size();
    chart.resize(600, 180);
    QResizeEvent event(chart.size(), old);
    QCoreApplication::sendEvent(&chart, &event);
    ASSERT_FALSE(chart.ScreenXValues.empty());
    EXPECT_EQ(chart.ScreenXValues.back().ScreenX, Plot().Right);
}

TEST_F(TrackProfile, FollowsEditsOfItsLayerButNotSelection)
{
    Show(260, 120, {{0, 100}, {3, 200}, {6, 150}});
    const auto before = chart.ScreenXValues.size();
    ASSERT_GT(before, 0u);

    // Selecting changes nothing plotted: the points are not walked again.
    layer.MapVectors[1]->Ele = 900; // behind the layer's back: only a refresh would see it
    layer.SelectAllMarkers();
    chart.FollowLayer();
    EXPECT_EQ(chart.Measures.Top, 200.0f);

    layer.AddVector(17.0f, 48.1f, true);
    chart.FollowLayer();
    EXPECT_EQ(chart.Measures.Top, 900.0f);
    layer.ClearVectors();
    chart.FollowLayer();
    EXPECT_TRUE(chart.ScreenXValues.empty());
    EXPECT_EQ(chart.Measures.Right, 0.0f);
}

TEST_F(TrackProfile, PaintsAreaOverBlackAndLabelsOnlyWhenWide)
{
    chart.resize(301, 120);
    const QImage empty = chart.grab().toImage();
    EXPECT_EQ(CountBright(empty, QRect(4, 4, 293, 112)), 0); // no layer: background only

    // A climb from the bottom left to the top right leaves the top left of the graph empty.
    Fill(layer, {{0, 100}, {3.2, 200}});
    chart.SetActiveLayout(&layer);
    for (int w : {300, 301}) {
        SCOPED_TRACE(w);
        chart.resize(w, 120);
        chart.SetActiveLayout(&layer);
        const QImage image = chart.grab().toImage();
        const TRectF g = chart.GetGraphAreaRect();
        EXPECT_NEAR(qGray(image.pixel(static_cast<int>(g.Right) - 30, static_cast<int>(g.Bottom) - 6)), 0.7 * 192, 8);
        EXPECT_EQ(qGray(image.pixel(static_cast<int>(g.Left) + 30, static_cast<int>(g.Bottom) - 30)), 0);
        const QRect title(static_cast<int>(g.Left) + 1, static_cast<int>(g.Top) + 1, 110, 9);
        if (w == 300) {
            EXPECT_EQ(CountBright(image, title), 0);
        } else {
            EXPECT_GT(CountBright(image, title), 20);
            EXPECT_GT(CountBright(image, QRect(0, 6, 31, 108)), 0);   // elevation labels
            EXPECT_GT(CountBright(image, QRect(20, 106, 270, 13)), 0); // distance labels
        }
    }
}

} // namespace
