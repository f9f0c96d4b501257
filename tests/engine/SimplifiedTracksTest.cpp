// A long track layer is painted from simplified copies of its points, one for each scale:
// a copy may leave out only what lies within its tolerance, keeps every track's ends, and
// follows every change of the points. Pictures moved or scaled with the view are still
// exactly what a full paint gives; the copies are read by both painting threads.
#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "PlaceByPixel.h"
#include "TrackLevels.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <vector>

namespace {

std::unique_ptr<TMapVectorRecord> Point(float Lon, float Lat, bool End = false)
{
    auto point = std::make_unique<TMapVectorRecord>();
    point->LonLat = {Lon, Lat};
    point->EndOfTrack = End;
    return point;
}

// Tracks of dense points winding about, one with a point that is not finite.
std::vector<std::unique_ptr<TMapVectorRecord>> DenseTracks()
{
    std::vector<std::unique_ptr<TMapVectorRecord>> points;
    constexpr int perTrack = 20000;
    for (int track = 0; track < 4; ++track)
        for (int i = 0; i < perTrack; ++i) {
            const double t = i * 1e-5;
            points.push_back(Point(static_cast<float>(19 + t + track * 0.3),
                                   static_cast<float>(48.5 + 0.01 * std::sin(i * 0.0005) + 1e-5 * (i % 3)),
                                   i == perTrack - 1));
        }
    points[30000]->LonLat.X = std::numeric_limits<float>::quiet_NaN();
    return points;
}

TEST(TrackLevels, ACopyKeepsTrackEndsAndLeavesOutOnlyPointsWithinItsTolerance)
{
    std::vector<std::unique_ptr<TMapVectorRecord>> points = DenseTracks();
    TTrackLevels levels;
    EXPECT_EQ(levels.For(points, 1, 1e-9), nullptr) << "a copy that leaves out nothing is not kept";
    for (const double tolerance : {5e-5, 2e-4, 1e-3, 1e-4, 4e-2}) {
        SCOPED_TRACE(testing::Message() << "tolerance " << tolerance);
        const TTrackLevels::TLevel *level = levels.For(points, 1, tolerance);
        ASSERT_NE(level, nullptr);
        EXPECT_LE(level->Points.size(), points.size() / 2);
        // The copy is the points in their order with some left out; each one left out lies
        // within twice the tolerance (copies are made from finer copies) of the last kept.
        std::size_t k = 0;
        const TTrackLevels::TPoint *last = nullptr;
        bool startsTrack = true;
        for (const auto &point : points) {
            const TTrackLevels::TPoint *kept = k < level->Points.size() ? &level->Points[k] : nullptr;
            const bool same = kept && kept->EndOfTrack == point->EndOfTrack
                              && (kept->X == point->LonLat.X || (std::isnan(kept->X) && std::isnan(point->LonLat.X)))
                              && kept->Y == point->LonLat.Y;
            if (same) {
                last = kept;
                ++k;
            } else {
                ASSERT_FALSE(startsTrack || point->EndOfTrack || !std::isfinite(point->LonLat.X))
                    << "a track's end or a point that is not finite left out";
                ASSERT_NE(last, nullptr);
                ASSERT_TRUE(std::isfinite(last->X)) << "a point after one that is not finite left out";
                EXPECT_LE(std::abs(point->LonLat.X - last->X), 2 * tolerance);
                EXPECT_LE(std::abs(point->LonLat.Y - last->Y), 2 * tolerance);
            }
            startsTrack = point->EndOfTrack;
        }
        EXPECT_EQ(k, level->Points.size()) << "the copy holds points not in the layer";
        // The chunks bound the copy's own runs of points.
        ASSERT_EQ(level->Chunks.size(), (level->Points.size() + TTrackChunks::Size - 1) / TTrackChunks::Size);
        EXPECT_EQ(level->Chunks[0].West, std::min(level->Points[0].X, level->Points[1].X));
    }

    // A new version (points changed in place) or count makes the copies anew.
    points[100]->LonLat.Y += 1;
    const TTrackLevels::TLevel *changed = levels.For(points, 2, 1e-3);
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(std::find_if(changed->Points.begin(), changed->Points.end(),
                           [&](const TTrackLevels::TPoint &p) { return p.Y == points[100]->LonLat.Y; }),
              changed->Points.end());
    points.resize(TTrackLevels::MinPoints - 1);
    EXPECT_EQ(levels.For(points, 2, 1e-3), nullptr) << "a short layer is painted from its points";
    EXPECT_EQ(levels.Bytes(), 0u);
}

constexpr int Width = 640;
constexpr int Height = 400;

// Long tracks in rows across the view and beyond its edges, a point every 0.04 pixel:
// its copy at the view's scale (a tolerance of 2^-15 degrees, 0.09 pixel) keeps every
// third point, still more than one painting thread takes alone.
class TLongTrackScene {
public:
    explicit TLongTrackScene(qreal ratio) : Ratio(ratio)
    {
        map.resize(Width, Height);
        map.SetZoomRange(3, 18);
        map.SetCenter(19.0f, 48.5f, 12);
        map.ShowCrosshair = false;
        (void)Paint();
        layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("long"));
        Fill(*layer);
    }
    void Fill(TMapVectorLayer &Layer) const
    {
        constexpr int rows = 35;
        constexpr int last = 17500;
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i <= last; ++i) {
                const double x = row % 2 ? 670 - i * 0.04 : -30 + i * 0.04;
                AddVectorAtPixel(map, Layer, {x, 10.0 + 10 * row}, i == last);
            }
    }

    QImage Paint()
    {
        QImage image(static_cast<int>(Width * Ratio), static_cast<int>(Height * Ratio),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(Ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        map.PaintMap(painter, true);
        return image;
    }
    QImage FullPaint()
    {
        map.ForgetPoints();
        return Paint();
    }
    void Wheel(int Delta)
    {
        const QPointF middle(Width / 2.0, Height / 2.0);
        QWheelEvent event(middle, map.mapToGlobal(middle), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&map, &event);
    }
    static void Rest()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 600)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    const qreal Ratio;
    TKxDisplayMaps map;
    TMapVectorLayer *layer = nullptr;
};

int DifferingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

TEST(SimplifiedTracks, PannedAndZoomedPicturesOfALongTrackAreThoseOfAFullPaint)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        TLongTrackScene scene(ratio);
        (void)scene.Paint();
        EXPECT_GT(scene.layer->SimplifiedCopyBytes(), 0u) << "painted from its points";
        for (const QPoint step : {QPoint(8, 0), QPoint(0, -8), QPoint(-16, 24)}) {
            const std::uint64_t builds = scene.map.VectorPictureBuilds();
            scene.map.SetCenter(scene.map.CurrLon + static_cast<float>(step.x() * scene.map.CurrLonPerPX),
                                scene.map.CurrLat - static_cast<float>(step.y() * scene.map.CurrLatPerPx),
                                scene.map.CurrZoom);
            const QImage moved = scene.Paint();
            EXPECT_EQ(scene.map.VectorPictureBuilds(), builds) << "painted in full";
            EXPECT_EQ(DifferingPixels(moved, scene.FullPaint()), 0) << "pan by " << step.x() << ", " << step.y();
        }
        scene.Wheel(-120);
        EXPECT_EQ(DifferingPixels(scene.Paint(), scene.FullPaint()), 0) << "step out";
        scene.Wheel(120);
        (void)scene.Paint();
        scene.Rest();
        EXPECT_EQ(DifferingPixels(scene.Paint(), scene.FullPaint()), 0) << "step in, rested";
    }
}

// The copies follow the points: an edit that keeps their count, and an undo, show on the
// next paint as on a map that never painted the points before.
TEST(SimplifiedTracks, EditsAndUndoShowAtOnce)
{
    TLongTrackScene scene(1);
    const QImage before = scene.Paint();
    for (auto &point : scene.layer->MapVectors)
        point->LonLat.Y -= 20 * scene.map.CurrLatPerPx;
    scene.layer->MarkEdited();
    const QImage edited = scene.Paint();

    TLongTrackScene fresh(1);
    for (auto &point : fresh.layer->MapVectors)
        point->LonLat.Y -= 20 * fresh.map.CurrLatPerPx;
    fresh.layer->MarkEdited();
    EXPECT_EQ(DifferingPixels(edited, fresh.Paint()), 0) << "the points before the edit were painted";
    EXPECT_NE(DifferingPixels(edited, before), 0);

    scene.map.History.ClearLayer(*scene.layer);
    (void)scene.Paint();
    ASSERT_TRUE(scene.map.History.Undo());
    EXPECT_EQ(DifferingPixels(scene.Paint(), edited), 0) << "the undone state is not shown";
}

} // namespace
