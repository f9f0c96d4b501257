#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "TrackPolyline.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A winding track of many points, partly outside the view, drawn by the map must look as
// the whole polylines drawn by Qt do. Breaks end a track after the given point indices.
void ExpectDrawnLikeQt(int points, const std::vector<int> &breaks)
{
    TKxDisplayMaps map;
    map.resize(400, 300);
    map.SetZoomRange(0, 18);
    map.SetCenter(19.0f, 48.5f, 12);
    QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&picture);
        map.PaintMap(painter, false); // computes the view
    }
    auto *layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("track"));
    const TRectF view = map.ViewportLatLon;
    const TViewTransform transform = map.ViewTransform();
    std::vector<QPolygonF> tracks(1);
    for (int i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / points;
        const auto lon = static_cast<float>(view.Left - 0.3 * (view.Right - view.Left) + 1.6 * (view.Right - view.Left) * t);
        const auto lat = static_cast<float>(view.Bottom + (view.Top - view.Bottom) * (0.5 + 0.7 * std::sin(t * 17)));
        const bool ends = std::find(breaks.begin(), breaks.end(), i) != breaks.end();
        layer->AddVector(lon, lat, ends);
        tracks.back() << QPointF(transform.LonToPx(lon), transform.LatToPx(lat));
        if (ends)
            tracks.emplace_back();
    }

    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        layer->Paint(painter);
    }
    QImage reference(400, 300, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::white);
    {
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(0.5);
        const QRgb colours[4] = {0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0xFFFFFF00};
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            painter.setPen(QPen(QColor::fromRgba(colours[i % 4]), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (tracks[i].size() > 1)
                painter.drawPolyline(tracks[i]);
        }
    }

    // Same look: a pixel finds its colour in the reference within a pixel's reach; single
    // edge pixels may shade differently, a misplaced or missing piece of line would not.
    auto distance = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    int covered = 0, different = 0;
    for (int y = 1; y < 299; ++y)
        for (int x = 1; x < 399; ++x) {
            covered += reference.pixel(x, y) != 0xFFFFFFFFu;
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    best = std::min(best, distance(picture.pixel(x, y), reference.pixel(x + dx, y + dy)));
            different += best > 64;
        }
    ASSERT_GT(covered, 5000);
    EXPECT_LT(different, covered / 50) << different << " of " << covered << " pixels differ";
}

TEST(TrackDrawing, LooksLikeTheWholePolylineDrawnByQt)
{
    ExpectDrawnLikeQt(20000, {});
}

TEST(TrackDrawing, LongTracksPreparedInTwoHalvesJoinWhereTheHalvesMeet)
{
    // a track running across the middle, and breaks on both sides of it and right at it
    ExpectDrawnLikeQt(300000, {50000, 149999, 220000});
    ExpectDrawnLikeQt(300000, {90000, 200000});
}

TEST(TrackDrawing, ReductionKeepsWhatCanShowAndDropsTheRest)
{
    TTrackPolyline line;
    line.Start(QRectF(0, 0, 100, 100));
    line.Add(50, 50);
    line.Add(50, 50); // same pixel
    for (int x = 51; x <= 60; ++x)
        line.Add(static_cast<float>(x), 50); // straight: only the ends matter
    for (int y = 100; y <= 400; y += 10)
        line.Add(60, static_cast<float>(y + 10)); // a run below the bottom edge
    line.Add(70, 50); // back into view
    const QPolygonF &kept = line.Simplified();
    EXPECT_EQ(kept.front(), QPointF(50, 50));
    EXPECT_EQ(kept.back(), QPointF(70, 50));
    EXPECT_LE(kept.size(), 5);
    EXPECT_TRUE(kept.contains(QPointF(60, 50)));
    EXPECT_TRUE(kept.contains(QPointF(60, 410))) << "the run's last point leads back into view";
}

} // namespace
