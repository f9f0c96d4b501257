// The vector layers on the screen: all of them lie above every tile layer, so together
// they make one picture, kept while nothing they show changes and moved with the view
// while it pans.
#include "KxDisplayMaps.h"

#include "DevicePixels.h"
#include "MapVectorLayer.h"
#include "PictureShift.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {
// A picture moved by a rounded amount is painted anew once the view has rested this long.
constexpr int SettleMs = 250;

// Runs every job, taken in turn by this thread and Helper until none is left.
void RunTrackJobs(const std::vector<std::pair<TMapVectorLayer *, int>> &Jobs, TBandWorker &Helper)
{
    std::atomic<std::size_t> next{0};
    auto work = [&Jobs, &next] {
        for (std::size_t job = next++; job < Jobs.size(); job = next++)
            Jobs[job].first->RunTrackJob(Jobs[job].second);
    };
    if (Jobs.size() < 2) {
        work();
        return;
    }
    Helper.Start(work);
    work();
    Helper.Wait();
}
} // namespace

TViewTransform TKxDisplayMaps::PaintTransform() const
{
    const TViewTransform whole = ViewTransform();
    return FPaintingPart ? whole.WithOrigin(FPartOrigin.x(), FPartOrigin.y()) : whole;
}

QSizeF TKxDisplayMaps::PaintAreaSize() const { return FPaintingPart ? FPartSize : QSizeF(size()); }

// The tracks of all layers that go straight into the picture are prepared first, their
// jobs shared out on this thread and the rasterizer's helper, and their lines drawn in as
// few passes as the layers' order allows: many small layers cost about what one layer with
// all their points costs, not one hand-over to the helper each.
void TKxDisplayMaps::PaintVectorLayersNow(QPainter &painter)
{
    std::vector<TMapVectorLayer *> visible;
    std::vector<std::pair<TMapVectorLayer *, int>> jobs;
    std::vector<char> prepared;
    for (const auto &layer : Layers)
        if (auto *vectors = dynamic_cast<TMapVectorLayer *>(layer.get()); vectors && vectors->Visible) {
            const int count = vectors->TrackJobs(painter);
            visible.push_back(vectors);
            prepared.push_back(count > 0);
            for (int job = 0; job < count; ++job)
                jobs.emplace_back(vectors, job);
        }
    RunTrackJobs(jobs, FTrackRasterizer.Helper());

    QImage *picture = TTrackRasterizer::DirectTarget(painter);
    for (std::size_t i = 0; i < visible.size(); ++i) {
        painter.save();
        if (prepared[i]) {
            visible[i]->PaintPrepared(painter);
        } else {
            if (picture)
                FTrackRasterizer.Flush(*picture);
            visible[i]->Paint(painter);
        }
        painter.restore();
    }
    if (picture)
        FTrackRasterizer.Flush(*picture);
    for (std::size_t i = 0; i < visible.size(); ++i)
        if (prepared[i])
            visible[i]->PreparedLinesDrawn();
}

// The picture is made in the pixels of the picture the screen is painted into and laid
// over it one to one; a painter that would scale or clip it (or whose lines QPainter
// draws anyway) gets the layers painted at once instead. Screenshots are painted in full.
void TKxDisplayMaps::PaintVectorLayers(QPainter &painter, bool ToScreen)
{
    if (ToScreen && TTrackRasterizer::DirectTarget(painter))
        PaintVectorPicture(painter);
    else
        PaintVectorLayersNow(painter);
    FZoomStepPending = false;
}

void TKxDisplayMaps::PaintVectorPicture(QPainter &painter)
{
    MakeVectorPictureKey(painter);
    const TVectorPictureKey &key = FNextVectorPictureKey;
    if (key.Look.Layers.empty())
        return;
    const QSize pixels = DevicePixels(key.Look.Size, key.Look.PixelRatio);
    if (pixels.isEmpty()) {
        PaintVectorLayersNow(painter);
        return;
    }
    if (FVectorPicture.isNull() || !(key == FVectorPictureKey)) {
        if (!ShiftVectorPicture(painter) && !ScaleVectorPicture())
            RebuildVectorPicture(painter);
    } else {
        for (const TMapClickZone &zone : FVectorPictureZones)
            AddClickZone(zone.ZonePx, zone.Point);
    }
    painter.save();
    painter.setOpacity(1.0);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPointF(0, 0), FVectorPicture);
    painter.restore();
}

void TKxDisplayMaps::RebuildVectorPicture(QPainter &painter)
{
    TVectorPictureKey &key = FNextVectorPictureKey;
    const QSize pixels = DevicePixels(key.Look.Size, key.Look.PixelRatio);
    if (FVectorPicture.size() != pixels || FVectorPicture.devicePixelRatio() != key.Look.PixelRatio) {
        FVectorPicture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        FVectorPicture.setDevicePixelRatio(key.Look.PixelRatio);
    }
    FVectorPicture.fill(Qt::transparent);
    const int first = ClickZonesCount;
    {
        QPainter layers(&FVectorPicture);
        layers.setFont(painter.font());
        PaintVectorLayersNow(layers);
    }
    FVectorPictureZones.assign(ClickZones.begin() + first, ClickZones.begin() + ClickZonesCount);
    FPictureOrigin = key.Place.Viewport;
    FPictureMoved = QPoint();
    FPictureExact = true;
    FPictureScaled = false;
    std::swap(FVectorPictureKey, FNextVectorPictureKey);
    ++FVectorPictureBuilds;
}

// Only the view's place changed: the picture moves with it, and the strips and edge bands
// the move leaves are painted anew, each as a picture of its own over the same pixels. A
// move that rounds to whole pixels leaves the picture off by up to half a pixel: it is
// painted anew in full once the view rests.
bool TKxDisplayMaps::ShiftVectorPicture(QPainter &painter)
{
    TVectorPictureKey &key = FNextVectorPictureKey;
    if (FVectorPicture.isNull() || !(key.Look == FVectorPictureKey.Look))
        return false;
    const TViewTransform view = ViewTransform();
    const QPointF offset(view.LonToPxExact(FPictureOrigin.Left), view.LatToPxExact(FPictureOrigin.Top));
    qreal reach = 0;
    std::vector<QRectF> &crossing = FCrossingMarkerAreas;
    crossing.clear();
    for (const TVectorLayerKey &layer : key.Look.Layers) {
        reach = std::max(reach, layer.Layer->HandleReach());
        layer.Layer->AddCrossingMarkerAreas(FVectorPictureKey.Place.Viewport, crossing);
    }
    const qreal ratio = key.Look.PixelRatio;
    const std::optional<TPictureShift> plan =
        PlanPictureShift(offset, FPictureMoved, key.Look.Size, FVectorPicture.size(), ratio, reach, crossing);
    if (!plan)
        return false;

    ShiftPixels(FVectorPicture, QPoint(qRound(plan->Step.x() * ratio), qRound(plan->Step.y() * ratio)));
    const int first = ClickZonesCount;
    for (const QRect &part : plan->Repaint)
        RepaintVectorPicturePart(part, painter.font());
    ClickZonesCount = first; // the parts' zones name only what lies in them
    for (const TVectorLayerKey &layer : key.Look.Layers)
        layer.Layer->AddClickZones();
    FVectorPictureZones.assign(ClickZones.begin() + first, ClickZones.begin() + ClickZonesCount);

    FPictureMoved += plan->Step;
    FPictureExact = plan->Exact && !FPictureScaled;
    if (!FPictureExact)
        PaintInFullOnceResting();
    std::swap(FVectorPictureKey, FNextVectorPictureKey);
    ++FVectorPictureShifts;
    return true;
}

void TKxDisplayMaps::PaintInFullOnceResting()
{
    if (FPictureSettle == nullptr) {
        FPictureSettle = new QTimer(this);
        FPictureSettle->setSingleShot(true);
        FPictureSettle->setInterval(SettleMs);
        connect(FPictureSettle, &QTimer::timeout, this, [this] {
            if (!FPictureExact) {
                FVectorPictureKey.Look.Layers.clear();
                update();
            }
        });
    }
    FPictureSettle->start();
}

// A wheel step in shows the picture before it, scaled to the new view, at once: painting
// every layer anew takes longer than a frame may. Only a step that leaves the scaled
// picture covering the whole view is shown so (a step out would leave its edges blank);
// the exact picture is painted once the view rests, as after a rounded move. A step out
// painting only those edges anew was tried: they are three quarters of the view, and for
// layers that fill it, painting them as four parts took longer than one full paint.
bool TKxDisplayMaps::ScaleVectorPicture()
{
    const TVectorPictureKey &key = FNextVectorPictureKey;
    if (!FZoomStepPending || FVectorPicture.isNull())
        return false;
    TVectorPictureLook before = FVectorPictureKey.Look;
    before.Zoom = key.Look.Zoom;
    before.LonPerPx = key.Look.LonPerPx;
    before.LatPerPx = key.Look.LatPerPx;
    if (!(before == key.Look))
        return false;
    // The picture's pixel grid in the new view: linear in both directions.
    const TViewTransform view = ViewTransform();
    const TRectF &was = FVectorPictureKey.Place.Viewport;
    const double x0 = view.LonToPxExact(was.Left);
    const double y0 = view.LatToPxExact(was.Top);
    const double sx = view.LonToPxExact(was.Left + FVectorPictureKey.Look.LonPerPx) - x0;
    const double sy = view.LatToPxExact(was.Top - FVectorPictureKey.Look.LatPerPx) - y0;
    const double width = key.Look.Size.width(), height = key.Look.Size.height();
    if (!(sx > 1 && sy > 1) || x0 > 0 || y0 > 0 || x0 + sx * width < width || y0 + sy * height < height)
        return false;
    // Into a picture kept from step to step: a new one of the screen's size costs the system
    // a fresh page for every 4 kB of it.
    if (FSparePicture.size() != FVectorPicture.size() || FSparePicture.format() != FVectorPicture.format())
        FSparePicture = QImage(FVectorPicture.size(), FVectorPicture.format());
    FSparePicture.setDevicePixelRatio(FVectorPicture.devicePixelRatio());
    FSparePicture.fill(Qt::transparent);
    {
        QPainter painter(&FSparePicture);
        painter.translate(x0, y0);
        painter.scale(sx, sy);
        painter.drawImage(QPointF(0, 0), FVectorPicture);
    }
    std::swap(FVectorPicture, FSparePicture);
    const int first = ClickZonesCount;
    for (const TVectorLayerKey &layer : key.Look.Layers)
        layer.Layer->AddClickZones();
    FVectorPictureZones.assign(ClickZones.begin() + first, ClickZones.begin() + ClickZonesCount);
    FPictureOrigin = key.Place.Viewport;
    FPictureMoved = QPoint();
    FPictureExact = false;
    FPictureScaled = true;
    PaintInFullOnceResting();
    std::swap(FVectorPictureKey, FNextVectorPictureKey);
    ++FVectorPictureScales;
    return true;
}

// Part is in the picture's pixels and starts on whole coordinates of the view.
void TKxDisplayMaps::RepaintVectorPicturePart(const QRect &Part, const QFont &Font)
{
    const qreal ratio = FVectorPicture.devicePixelRatio();
    const qsizetype stride = FVectorPicture.bytesPerLine();
    uchar *bits = FVectorPicture.bits() + Part.y() * stride + Part.x() * (FVectorPicture.depth() / 8);
    QImage area(bits, Part.width(), Part.height(), stride, FVectorPicture.format());
    area.setDevicePixelRatio(ratio);
    area.fill(Qt::transparent);
    FPaintingPart = true;
    FPartOrigin = QPoint(qRound(Part.x() / ratio), qRound(Part.y() / ratio));
    FPartSize = QSizeF(Part.width() / ratio, Part.height() / ratio);
    {
        QPainter layers(&area);
        layers.setFont(Font);
        PaintVectorLayersNow(layers);
    }
    FPaintingPart = false;
}

// Every input of TMapVectorLayer::Paint besides the records themselves: the view and the
// control's size (pixel positions, what is inside the view), the marker picture and its
// offsets, the labels' font, and each layer's style. The hovered point and the movement
// mode are not: the layers look the same whatever the pointer is over and in every mode
// (the selection rectangle is painted over the picture), and a key holding them would
// repaint every layer each time the pointer crosses a point. The click zones a paint
// leaves start where the zones before it end.
void TKxDisplayMaps::MakeVectorPictureKey(const QPainter &painter)
{
    TVectorPictureKey &key = FNextVectorPictureKey;
    key.Place.Viewport = ViewportLatLon;
    key.Place.Lon = CurrLon;
    key.Place.Lat = CurrLat;
    TVectorPictureLook &look = key.Look;
    look.Size = size();
    look.PixelRatio = painter.device()->devicePixelRatioF();
    look.Zoom = CurrZoom;
    look.LonPerPx = CurrLonPerPX;
    look.LatPerPx = CurrLatPerPx;
    look.FirstClickZone = ClickZonesCount;
    look.MarkerPicture = DefaultMarker.cacheKey();
    look.MarkerOffX = DefaultMarkerOffX;
    look.MarkerOffY = DefaultMarkerOffY;
    look.Font = painter.font();
    look.Layers.clear();
    for (const auto &layer : Layers)
        if (auto *vectors = dynamic_cast<TMapVectorLayer *>(layer.get()); vectors && vectors->Visible)
            look.Layers.push_back(TVectorLayerKey{vectors, vectors->Serial(), vectors->ContentVersion(),
                                                  vectors->MapVectors.size(), vectors->MapMarkers.size(),
                                                  vectors->EditableTrack, vectors->OSMStyle, vectors->TrackColor,
                                                  vectors->FixedTrackColor, vectors->EditableTrackBrush.rgba(),
                                                  vectors->EditableTrackBrushSelected.rgba()});
}
