// While the view pans, the screen moves its kept picture of the vector layers with the
// view and paints only what the move uncovered. Whatever the pan, at every screen scale,
// what shows (and what answers clicks) must be what a full paint of the new view gives.
#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "PlaceByPixel.h"
#include "PictureShift.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 400;

// Tracks, handles, markers with labels and a selection, some of them a few pixels inside
// an edge so that a pan moves them out of the view or brings them in.
class TPanScene {
public:
    explicit TPanScene(qreal ratio) : Ratio(ratio)
    {
        map.resize(Width, Height);
        map.SetZoomRange(3, 18);
        map.SetCenter(19.0f, 48.5f, 12);
        map.ShowCrosshair = false;
        (void)Paint(); // the view, for placing points by pixel

        auto *plain = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("plain"));
        // A zigzag with corners on whole pixels, running out of the view on both sides.
        for (int i = -4; i <= 20; ++i)
            Vector(*plain, {i * 40.0, i % 2 ? 60.0 : 340.0}, i == 20);
        // A sawtooth of a point on every pixel column, in runs of points on one line: what
        // a paint may leave out of it is the same for every view, and runs of it lie
        // beyond the edges of every strip.
        for (int x = -30, y = 120; x <= 680; ++x) {
            Vector(*plain, {static_cast<double>(x), static_cast<double>(y)}, x == 680);
            y += (x + 30) / 80 % 2 ? -2 : 2;
        }
        Marker(*plain, {5, 120}, QStringLiteral("West edge"));
        Marker(*plain, {320, 3}, QStringLiteral("North edge"));
        Marker(*plain, {634, 250}, QStringLiteral("East edge"))->Selected = true;
        Marker(*plain, {200, 396});

        auto *editable = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("editable"));
        editable->EditableTrack = true;
        Vector(*editable, {2, 30});
        Vector(*editable, {7, 200}); // its handle still shows a pixel once a pan moves it out
        Vector(*editable, {300, 90});
        Vector(*editable, {637, 380}, true);
        editable->MapVectors[2]->Selected = true;
        Marker(*editable, {420, 150}, QStringLiteral("Hut"));
        editable->MarkChanged();
    }

    // The screen's paint, which keeps the picture.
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
    // The same view with the kept picture forgotten.
    QImage FullPaint()
    {
        map.ForgetPoints();
        const std::uint64_t builds = map.VectorPictureBuilds();
        QImage image = Paint();
        EXPECT_EQ(map.VectorPictureBuilds(), builds + 1);
        return image;
    }
    std::vector<TMapClickZone> Zones() const
    {
        return {map.ClickZones.begin(), map.ClickZones.begin() + map.ClickZonesCount};
    }
    void Pan(double dx, double dy)
    {
        map.SetCenter(map.CurrLon + static_cast<float>(dx * map.CurrLonPerPX),
                      map.CurrLat - static_cast<float>(dy * map.CurrLatPerPx), map.CurrZoom);
    }

    TPointF At(QPointF p) const { return PlaceOfPixel(map, p); }
    void Vector(TMapVectorLayer &layer, QPointF p, bool end = false) { AddVectorAtPixel(map, layer, p, end); }
    TMapMarkerRecord *Marker(TMapVectorLayer &layer, QPointF p, const QString &name = {})
    {
        return &AddMarkerAtPixel(map, layer, p, name);
    }

    const qreal Ratio;
    TKxDisplayMaps map;
};

::testing::AssertionResult SamePixels(const QImage &moved, const QImage &full)
{
    if (moved.size() != full.size())
        return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0;
    QString first;
    for (int y = 0; y < moved.height(); ++y)
        for (int x = 0; x < moved.width(); ++x) {
            const QRgb a = moved.pixel(x, y), b = full.pixel(x, y);
            if (a == b)
                continue;
            if (differing++ == 0)
                first = QStringLiteral("(%1, %2): %3 moved, %4 painted in full")
                            .arg(x)
                            .arg(y)
                            .arg(QColor(a).name(QColor::HexArgb), QColor(b).name(QColor::HexArgb));
        }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, first " << qPrintable(first);
}

class PannedPicture : public ::testing::TestWithParam<qreal> {};

TEST_P(PannedPicture, AMovedPictureShowsAndAnswersClicksAsAFullPaint)
{
    TPanScene scene(GetParam());
    (void)scene.Paint();
    // A drag's steps, some of them diagonal, one far enough to carry the edge markers
    // across their edge and back. At 1.5 pixels a coordinate only even steps are whole
    // pixels.
    const struct {
        int Dx, Dy;
    } steps[] = {{8, 0}, {0, 8}, {-8, 0}, {0, -8}, {8, 8}, {-16, 24}, {30, -6}, {-30, 6}, {16, -24}, {2, 2}};
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << "pan by " << step.Dx << ", " << step.Dy);
        const std::uint64_t shifts = scene.map.VectorPictureShifts();
        const std::uint64_t builds = scene.map.VectorPictureBuilds();
        scene.Pan(step.Dx, step.Dy);
        const QImage moved = scene.Paint();
        const std::vector<TMapClickZone> movedZones = scene.Zones();
        EXPECT_EQ(scene.map.VectorPictureBuilds(), builds) << "painted in full";
        EXPECT_EQ(scene.map.VectorPictureShifts(), shifts + 1);

        const QImage full = scene.FullPaint();
        EXPECT_TRUE(SamePixels(moved, full));
        const std::vector<TMapClickZone> fullZones = scene.Zones();
        ASSERT_EQ(movedZones.size(), fullZones.size());
        for (std::size_t i = 0; i < fullZones.size(); ++i) {
            EXPECT_EQ(movedZones[i].ZonePx, fullZones[i].ZonePx) << "zone " << i;
            EXPECT_EQ(movedZones[i].Point, fullZones[i].Point) << "zone " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, PannedPicture, ::testing::Values(1.0, 1.5, 2.0));

TEST(PannedPictureRest, AMoveOfPartPixelsIsPaintedInFullOnceTheViewRests)
{
    TPanScene scene(1);
    (void)scene.Paint();
    const std::uint64_t builds = scene.map.VectorPictureBuilds();
    scene.Pan(3.4, -0.5); // a step of a kinetic move
    (void)scene.Paint();
    EXPECT_EQ(scene.map.VectorPictureBuilds(), builds);

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QImage rested = scene.Paint();
    EXPECT_EQ(scene.map.VectorPictureBuilds(), builds + 1);
    EXPECT_TRUE(SamePixels(rested, scene.FullPaint()));
    const std::uint64_t restedBuilds = scene.map.VectorPictureBuilds();

    // a whole-pixel move leaves nothing to do once the view rests
    scene.Pan(8, 0);
    (void)scene.Paint();
    waited.restart();
    while (waited.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    (void)scene.Paint();
    EXPECT_EQ(scene.map.VectorPictureBuilds(), restedBuilds);
}

// A wheel step in shows the picture before it scaled at once (painting every layer anew
// would take longer than a frame), answers clicks as a full paint does, and is painted in
// full once the view rests; then, and after a step out at once, the screen shows exactly
// what a full paint of the view gives. A pan over the scaled picture keeps it due for that.
TEST(ZoomedPicture, AWheelStepInShowsThePictureScaledUntilTheViewRests)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        TPanScene scene(ratio);
        (void)scene.Paint();
        auto wheel = [&scene](int Delta) {
            const QPointF middle(Width / 2.0, Height / 2.0);
            QWheelEvent event(middle, scene.map.mapToGlobal(middle), QPoint(), QPoint(0, Delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&scene.map, &event);
        };
        auto rest = [] {
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 600)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        };
        const std::uint64_t builds = scene.map.VectorPictureBuilds();
        wheel(120);
        const QImage scaled = scene.Paint();
        const std::vector<TMapClickZone> scaledZones = scene.Zones();
        EXPECT_EQ(scene.map.VectorPictureBuilds(), builds) << "painted in full at once";
        EXPECT_EQ(scene.map.VectorPictureScales(), 1u);
        scene.Pan(8, 0);
        (void)scene.Paint();
        EXPECT_EQ(scene.map.VectorPictureBuilds(), builds);

        rest();
        const QImage rested = scene.Paint();
        EXPECT_EQ(scene.map.VectorPictureBuilds(), builds + 1) << "not painted in full once resting";
        const QImage full = scene.FullPaint();
        EXPECT_TRUE(SamePixels(rested, full));
        EXPECT_NE(scaled.size(), QSize()); // shown, whatever its pixels
        scene.Pan(-8, 0);
        (void)scene.FullPaint();
        const std::vector<TMapClickZone> fullZones = scene.Zones();
        ASSERT_EQ(scaledZones.size(), fullZones.size());
        for (std::size_t i = 0; i < fullZones.size(); ++i)
            EXPECT_EQ(scaledZones[i].Point, fullZones[i].Point) << "zone " << i;

        wheel(-120);
        const QImage out = scene.Paint();
        EXPECT_EQ(scene.map.VectorPictureScales(), 1u) << "a step out scaled the picture";
        EXPECT_TRUE(SamePixels(out, scene.FullPaint()));
    }
}

TEST(PictureShiftPlan, MovesByWholePixelsAndRepaintsOnlyTheUncoveredEdges)
{
    const QSize view(400, 300);
    struct TCase {
        const char *What;
        QPointF Offset;
        QPoint Moved;
        qreal Ratio;
        qreal Reach;
        std::vector<QRectF> Areas;
        bool Planned;
        QPoint Step;
        bool Exact;
        std::vector<QRect> Repaint;
    };
    const TCase cases[] = {
        {"right by 8", {8, 0}, {}, 1, 0, {}, true, {8, 0}, true, {QRect(0, 0, 8, 300)}},
        {"up by 5 after an earlier move", {-2, -5}, {-2, 0}, 1, 0, {}, true, {0, -5}, true, {QRect(0, 295, 400, 5)}},
        {"rounded", {7.6, 0}, {}, 1, 0, {}, true, {8, 0}, false, {QRect(0, 0, 8, 300)}},
        {"handles reach 3", {8, 0}, {}, 1, 3, {}, true, {8, 0}, true,
         {QRect(0, 0, 13, 300), QRect(395, 0, 5, 300), QRect(0, 0, 400, 5), QRect(0, 295, 400, 5)}},
        {"a marker's area, cut by the view", {0, -4}, {}, 1, 0, {QRectF(-20.5, 10.25, 60, 30)}, true, {0, -4}, true,
         {QRect(0, 296, 400, 4), QRect(0, 10, 40, 31)}},
        {"scaled by 2", {-8, 0}, {}, 2, 0, {}, true, {-8, 0}, true, {QRect(784, 0, 16, 600)}},
        // at 1.5 a move must be of an even number of coordinates
        {"scaled by 1.5", {-7, 0}, {}, 1.5, 0, {QRectF(101, 11, 10, 10)}, true, {-8, 0}, false,
         {QRect(588, 0, 12, 450), QRect(150, 15, 17, 17)}},
        {"more than half anew", {220, 0}, {}, 1, 0, {}, false, {}, false, {}},
        {"too many areas", {8, 0}, {}, 1, 0, std::vector<QRectF>(40, QRectF(1, 1, 2, 2)), false, {}, false, {}},
        {"a ratio no small move fits", {8, 0}, {}, 1.1111, 0, {}, false, {}, false, {}},
        {"a move beyond any picture", {1e12, 0}, {}, 1, 0, {}, false, {}, false, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        const QSize pixels(static_cast<int>(std::ceil(view.width() * c.Ratio)),
                           static_cast<int>(std::ceil(view.height() * c.Ratio)));
        const auto plan = PlanPictureShift(c.Offset, c.Moved, view, pixels, c.Ratio, c.Reach, c.Areas);
        ASSERT_EQ(plan.has_value(), c.Planned);
        if (!plan)
            continue;
        EXPECT_EQ(plan->Step, c.Step);
        EXPECT_EQ(plan->Exact, c.Exact);
        EXPECT_EQ(plan->Repaint, c.Repaint);
    }
}

TEST(PictureShiftPixels, MovesEveryRowWithoutReadingWhatItAlreadyWrote)
{
    QImage picture(5, 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgba(x, y, 0, 255));
    for (const QPoint step : {QPoint(2, 1), QPoint(-1, -2), QPoint(0, 3), QPoint(-4, 0)}) {
        SCOPED_TRACE(testing::Message() << step.x() << ", " << step.y());
        QImage moved = picture.copy();
        ShiftPixels(moved, step);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const QPoint from(x - step.x(), y - step.y());
                const QRgb want = picture.rect().contains(from) ? picture.pixel(from) : picture.pixel(x, y);
                EXPECT_EQ(moved.pixel(x, y), want) << x << ", " << y;
            }
    }
}

} // namespace
