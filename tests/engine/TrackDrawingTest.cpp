#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "TrackPolyline.h"
#include "TrackRasterizer.h"
#include "ViewTransform.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Same look: a pixel finds its colour in the reference within a pixel's reach; single edge
// pixels may shade differently, a misplaced or missing piece of line would not. Margin
// pixels at the picture's edges are left out.
void ExpectSameLook(const QImage &picture, const QImage &reference, int margin)
{
    auto distance = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    int covered = 0, different = 0;
    for (int y = margin; y < reference.height() - margin; ++y)
        for (int x = margin; x < reference.width() - margin; ++x) {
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

    ExpectSameLook(picture, reference, 1);
}

// A map of Width x Height with its view computed, as a paint leaves it.
constexpr int Width = 400;
constexpr int Height = 300;
void PrepareMap(TKxDisplayMaps &map)
{
    map.resize(Width, Height);
    map.SetZoomRange(0, 18);
    map.SetCenter(19.0f, 48.5f, 12);
    QImage picture(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    map.PaintMap(painter, false);
}

// A winding track across the view, beyond its west and east edges, as the pixels it has.
QPolygonF AddWindingTrack(TMapVectorLayer &layer, const TKxDisplayMaps &map, int points, double phase)
{
    const TRectF view = map.ViewportLatLon;
    const TViewTransform transform = map.ViewTransform();
    QPolygonF pixels;
    for (int i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / points;
        const auto lon = static_cast<float>(view.Left - 0.3 * (view.Right - view.Left) + 1.6 * (view.Right - view.Left) * t);
        const auto lat = static_cast<float>(view.Bottom
                                            + (view.Top - view.Bottom) * (0.5 + 0.6 * std::sin(t * 7 + phase)));
        layer.AddVector(lon, lat, i == points - 1);
        pixels << QPointF(transform.LonToPx(lon), transform.LatToPx(lat));
    }
    return pixels;
}

TEST(TrackDrawing, LooksLikeTheWholePolylineDrawnByQt)
{
    ExpectDrawnLikeQt(20000, {});
    // tracks that end and start beyond the west edge, among points passed over there
    ExpectDrawnLikeQt(20000, {1000, 1030, 1087, 19990});
}

TEST(TrackDrawing, LongTracksPreparedInTwoHalvesJoinWhereTheHalvesMeet)
{
    // a track running across the middle, and breaks on both sides of it and right at it
    ExpectDrawnLikeQt(300000, {50000, 149999, 220000});
    ExpectDrawnLikeQt(300000, {90000, 200000});
}

// A receiver that never moved logs a track whose points all lie on one spot: it shows as
// a dot the pen's width, drawn straight into a picture or by QPainter alike.
TEST(TrackDrawing, ATrackOnOneSpotIsADot)
{
    TKxDisplayMaps map;
    PrepareMap(map);
    auto *layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("still"));
    for (int i = 0; i < 6; ++i)
        layer->AddVector(19.0f, 48.5f, false);
    const TViewTransform view = map.ViewTransform();
    const QPoint spot(qRound(view.LonToPx(19.0f)), qRound(view.LatToPx(48.5f)));
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16}) {
        SCOPED_TRACE(format);
        QImage picture(Width, Height, format);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            layer->Paint(painter);
        }
        for (const QPoint at : {spot, spot + QPoint(2, 0), spot + QPoint(0, -2)}) {
            const QColor drawn = picture.pixelColor(at);
            EXPECT_LT(drawn.red(), 200) << at.x() << "," << at.y();
            EXPECT_GT(drawn.green(), drawn.red() + 60) << at.x() << "," << at.y();
        }
    }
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

TEST(TrackDrawing, ManyLayersLieOverEachOtherInLayerOrderLikeQtDrawsThem)
{
    // Crossing tracks in different colours, one long enough to be prepared in two halves:
    // the map prepares them all at once and draws them in one pass.
    TKxDisplayMaps map;
    PrepareMap(map);
    const QRgb colours[] = {0xFFFF0000, 0xFF00C000, 0xFF0000FF, 0xFFE0E000, 0xFFFF00FF, 0xFF00A0A0};
    const int points[] = {3000, 500, 200000, 40, 3000, 2};
    std::vector<QPolygonF> tracks;
    for (int i = 0; i < 6; ++i) {
        auto *layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("layer"));
        layer->TrackColor = TMapTrackColor::mtcFixed;
        layer->FixedTrackColor = colours[i];
        tracks.push_back(AddWindingTrack(*layer, map, points[i], i * 1.3));
    }

    QImage picture(Width, Height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        map.PaintMap(painter, false);
    }
    QImage reference(Width, Height, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::white);
    {
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(0.5);
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            painter.setPen(QPen(QColor::fromRgba(colours[i]), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(tracks[i]);
        }
    }
    ExpectSameLook(picture, reference, 4); // the map's frame lies within 4 pixels of the edges
}

TEST(TrackDrawing, MarkersAndHandlesLieBetweenTheLinesOfTheLayersBeforeAndAfterThem)
{
    TKxDisplayMaps map;
    PrepareMap(map);
    const TViewTransform transform = map.ViewTransform();
    TPointF centre;
    transform.PxToLonLat(Width / 2.0, Height / 2.0, centre);
    const int x = static_cast<int>(transform.LonToPx(centre.X));
    const int y = static_cast<int>(transform.LatToPx(centre.Y));
    TPointF handle;
    transform.PxToLonLat(x + 40, y, handle);
    const int handleX = static_cast<int>(transform.LonToPx(handle.X));
    ASSERT_EQ(transform.LatToPx(handle.Y), y);
    const TRectF view = map.ViewportLatLon;

    auto *below = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("lime, below"));
    below->AddVector(view.Left, centre.Y, false);
    below->AddVector(view.Right, centre.Y, true);
    map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("marker"))->AddMarker(centre.X, centre.Y);
    auto *editable = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("handle"));
    editable->EditableTrack = true;
    editable->AddVector(handle.X, handle.Y, true);
    editable->MapVectors.back()->Selected = true;
    auto *above = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("blue, above"));
    above->TrackColor = TMapTrackColor::mtcFixed;
    above->FixedTrackColor = 0xFF0000FF;
    above->AddVector(centre.X, view.Top, false);
    above->AddVector(centre.X, view.Bottom, true);

    QImage picture(Width, Height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        map.PaintMap(painter, false);
    }
    // The marker's ring and the selected handle cover the lime line below them ...
    const QRgb ring = picture.pixel(x - 5, y);
    EXPECT_LT(qGreen(ring), 40) << std::hex << ring;
    const QRgb filled = picture.pixel(handleX, y);
    EXPECT_LT(qGreen(filled), 40) << std::hex << filled;
    // ... and the blue line above lies half-transparent over the ring.
    const QRgb crossing = picture.pixel(x, y - 4);
    EXPECT_LT(qGreen(crossing), 40) << std::hex << crossing;
    EXPECT_GT(qBlue(crossing), 100) << std::hex << crossing;
    EXPECT_LT(qBlue(crossing), 160) << std::hex << crossing;
}

TEST(TrackRasterizer, LinesQueuedTogetherDrawAsTheyDoOneByOne)
{
    // Lines across several strips of rows and along a strip's edge, partly or wholly
    // outside the picture, some absurdly far, onto a picture whose height is no multiple
    // of a strip.
    std::vector<QPolygonF> lines;
    QPolygonF zigzag;
    for (int i = 0; i <= 60; ++i)
        zigzag << QPointF(i * 5, (i % 2) ? 80 : -3);
    lines.push_back(zigzag);
    lines.push_back(QPolygonF{{QPointF(1e12, -1e12), QPointF(150, 40), QPointF(-1e9, 5e8)}});
    lines.push_back(QPolygonF{{QPointF(10, -100), QPointF(290, -100)}});
    lines.push_back(QPolygonF{{QPointF(3, 32), QPointF(297, 32)}});
    lines.push_back(QPolygonF{{QPointF(100, 50)}});
    lines.push_back(QPolygonF{{QPointF(60, 10), QPointF(60, 10), QPointF(61, 70)}});
    const qreal widths[] = {8, 8, 8, 1, 8, 3};
    // Lines share colours at different opacities, and one colour and opacity comes back
    // after others: each line is blended as its own colour and opacity.
    const QRgb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0xFF00FF00, 0xFFFF0000};
    const qreal opacities[] = {0.5, 0.5, 0.5, 1.0, 0.5, 0.25};

    QImage background(300, 77, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, qRgba(x * 255 / 300, y * 3, 128, 255));
    QImage together = background.copy();
    QImage oneByOne = background.copy();
    TTrackRasterizer batched, single;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        batched.Queue(lines[i], widths[i], QColor::fromRgba(colours[i]), opacities[i]);
        single.Draw(oneByOne, lines[i], widths[i], QColor::fromRgba(colours[i]), opacities[i]);
    }
    EXPECT_TRUE(batched.HasQueued());
    batched.Flush(together);
    EXPECT_FALSE(batched.HasQueued());
    EXPECT_NE(together, background);
    EXPECT_EQ(together, oneByOne);

    // A picture the rasterizer cannot draw on only empties the queue.
    QImage other(50, 50, QImage::Format_RGB888);
    other.fill(Qt::white);
    batched.Queue(lines[0], 8, Qt::red, 0.5);
    batched.Flush(other);
    EXPECT_FALSE(batched.HasQueued());
    EXPECT_EQ(other.pixel(10, 10), 0xFFFFFFFFu);
}

} // namespace
