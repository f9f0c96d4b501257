// Painting of a vector layer: tracks with their edit handles, markers with labels and
// selection marks. Every marker and editable track point painted inside the view leaves a
// click zone in the control for hovering, selecting and dragging.
#include "MapVectorLayer.h"

#include "KxDisplayMaps.h"
#include "TrackRasterizer.h"
#include "ViewTransform.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal TrackOpacity = 0.5;
constexpr qreal MarkerPictureOpacity = 0.8;
constexpr qreal LabelOpacity = 0.8;
constexpr qreal SelectionMarkOpacity = 0.9;
constexpr float HandleHalf = 2;
constexpr float CircleHalf = 4;
constexpr float CircleLabelOffset = 10;
constexpr float LabelHalfWidth = 50;
constexpr float LabelHeight = 48;
constexpr float SelectionGrow = 4;
constexpr float CornerLong = 6;
constexpr float CornerShort = 2;

const QColor Black = QColor::fromRgba(0xFF000000);
const QColor White = QColor::fromRgba(0xFFFFFFFF);

QPen RoundPen(const QColor &colour, qreal width) { return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QRectF ToQRect(const TRectF &r) { return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)); }

// The painter's state as the caller left it, whatever the layer changes.
class TPainterStateGuard {
public:
    explicit TPainterStateGuard(QPainter &painter) : FPainter(painter) { FPainter.save(); }
    ~TPainterStateGuard() { FPainter.restore(); }
    TPainterStateGuard(const TPainterStateGuard &) = delete;
    TPainterStateGuard &operator=(const TPainterStateGuard &) = delete;

private:
    QPainter &FPainter;
};
} // namespace

QColor TMapVectorLayer::TrackColorOf(int TrackIndex) const
{
    if (OSMStyle || TrackColor == TMapTrackColor::mtcOSM)
        return Black;
    if (TrackColor == TMapTrackColor::mtcFixed)
        return QColor::fromRgba(FixedTrackColor);
    static const QRgb autoColours[4] = {0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0xFFFFFF00};
    return QColor::fromRgba(autoColours[TrackIndex % 4]);
}

// Strict on every side: a point exactly on the edge of the view is not painted.
bool TMapVectorLayer::InsideView(const TPointF &LonLat) const
{
    const TRectF &view = DisplayMaps->ViewportLatLon;
    return view.Left < LonLat.X && LonLat.X < view.Right && view.Bottom < LonLat.Y && LonLat.Y < view.Top;
}

void TMapVectorLayer::Paint(QPainter &painter)
{
    if (DisplayMaps == nullptr)
        return;
    if (const int jobs = TrackJobs(painter); jobs > 0) {
        TTrackRasterizer &rasterizer = DisplayMaps->TrackRasterizer();
        if (jobs == 2) {
            rasterizer.Helper().Start([this] { RunTrackJob(0); });
            RunTrackJob(1);
            rasterizer.Helper().Wait();
        } else {
            RunTrackJob(0);
        }
        PaintPrepared(painter);
        rasterizer.Flush(*TTrackRasterizer::DirectTarget(painter));
        return;
    }
    const TPainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const TViewTransform view = DisplayMaps->ViewTransform();
    if (!MapVectors.empty())
        PaintTracks(painter, view);
    if (!MapMarkers.empty())
        PaintMarkers(painter, view);
}

// Handles are painted between the lines of an editable layer's tracks, so such a layer
// goes the sequential way.
int TMapVectorLayer::TrackJobs(QPainter &painter)
{
    FJobCount = 0;
    if (DisplayMaps == nullptr || EditableTrack || TTrackRasterizer::DirectTarget(painter) == nullptr)
        return 0;
    FJobView = DisplayMaps->ViewTransform();
    FJobScale = TTrackRasterizer::DeviceScale(*TTrackRasterizer::DirectTarget(painter));
    FJobVisible = TrackVisibleArea(FJobScale);
    const std::size_t points = MapVectors.size();
    FJobMiddle = points >= ParallelPreparationPoints ? points / 2 : points;
    FJobCount = FJobMiddle < points ? 2 : 1;
    if (FJobCount == 1)
        FPieces[1].clear();
    return FJobCount;
}

void TMapVectorLayer::RunTrackJob(int Job)
{
    if (Job == 0)
        PrepareTracks(FJobView, FJobScale, FJobVisible, 0, FJobMiddle, FPolyline, FPieces[0]);
    else
        PrepareTracks(FJobView, FJobScale, FJobVisible, FJobMiddle, MapVectors.size(), FPolylineSecond, FPieces[1]);
}

void TMapVectorLayer::PaintPrepared(QPainter &painter)
{
    if (DisplayMaps == nullptr)
        return;
    QImage *picture = TTrackRasterizer::DirectTarget(painter);
    if (FJobCount == 0 || picture == nullptr) {
        Paint(painter); // not prepared for this painter
        return;
    }
    FJobCount = 0;
    QueuePreparedTracks();
    if (MapMarkers.empty())
        return;
    DisplayMaps->TrackRasterizer().Flush(*picture); // markers lie above the lines
    const TPainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PaintMarkers(painter, FJobView);
}

// The halves are joined where the first one stops: the track that runs across the middle
// continues in the second half's first piece.
void TMapVectorLayer::QueuePreparedTracks()
{
    std::vector<TTrackPiece> &first = FPieces[0];
    std::vector<TTrackPiece> &second = FPieces[1];
    const int secondTracks = first.empty() ? 0 : first.back().Track + (first.back().Ends ? 1 : 0);
    for (TTrackPiece &piece : second)
        piece.Track += secondTracks;
    std::size_t from = 0;
    if (!first.empty() && !first.back().Ends && !second.empty() && second.front().Track == first.back().Track) {
        first.back().Points += second.front().Points;
        from = 1;
    }
    TTrackRasterizer &rasterizer = DisplayMaps->TrackRasterizer();
    const qreal width = TrackWidth() * FJobScale;
    auto queue = [&](const TTrackPiece &piece) {
        if (piece.Points.size() > 1)
            rasterizer.Queue(piece.Points, width, TrackColorOf(piece.Track), TrackOpacity);
    };
    for (const TTrackPiece &piece : first)
        queue(piece);
    for (std::size_t i = from; i < second.size(); ++i)
        queue(second[i]);
}

QRectF TMapVectorLayer::TrackVisibleArea(qreal Scale) const
{
    // Anything further out than the pen reaches is never seen.
    const qreal reach = TrackWidth() * Scale + 2;
    return QRectF(-reach, -reach, DisplayMaps->width() * Scale + 2 * reach, DisplayMaps->height() * Scale + 2 * reach);
}

void TMapVectorLayer::PaintTracks(QPainter &painter, const TViewTransform &View)
{
    int track = 0;
    const qreal width = TrackWidth();
    QPen pen = RoundPen(TrackColorOf(track), width);
    // Drawn straight into a picture when the painter allows it: far faster for long tracks.
    // The line is then made in the picture's pixels; handles stay in the painter's.
    QImage *picture = TTrackRasterizer::DirectTarget(painter);
    const qreal scale = picture ? TTrackRasterizer::DeviceScale(*picture) : 1;
    const auto lineScale = static_cast<float>(scale);
    const QRectF visible = TrackVisibleArea(scale);
    auto drawLine = [&] {
        if (FPolyline.Size() > 1) {
            if (picture) {
                DisplayMaps->TrackRasterizer().Draw(*picture, FPolyline.Simplified(), width * scale, pen.color(),
                                                    TrackOpacity);
            } else {
                painter.setOpacity(TrackOpacity);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawPolyline(FPolyline.Simplified());
            }
        }
        FPolyline.Start(visible, scale);
    };

    FPolyline.Start(visible, scale);
    const bool editable = EditableTrack;
    for (const auto &point : MapVectors) {
        const float x = View.LonToPx(point->LonLat.X);
        const float y = View.LatToPx(point->LonLat.Y);
        // Absurd coordinates from a damaged file would only confuse the rasteriser.
        const float lineX = x * lineScale;
        const float lineY = y * lineScale;
        if (std::isfinite(lineX) && std::isfinite(lineY)) {
            FPolyline.Add(lineX, lineY);
            if (editable && InsideView(point->LonLat))
                PaintHandle(painter, *point, x, y);
        }
        if (point->EndOfTrack) {
            drawLine();
            pen.setColor(TrackColorOf(++track));
        }
    }
    drawLine();
}

void TMapVectorLayer::PrepareTracks(const TViewTransform &View, qreal Scale, const QRectF &Visible, std::size_t Begin,
                                    std::size_t End, TTrackPolyline &Line, std::vector<TTrackPiece> &Pieces) const
{
    // Whole pixels of the view, placed on the picture's finer grid.
    const auto scale = static_cast<float>(Scale);
    int track = 0;
    std::size_t used = 0;
    auto finish = [&](bool ends) {
        if (used == Pieces.size())
            Pieces.emplace_back();
        TTrackPiece &piece = Pieces[used++];
        piece.Track = track;
        piece.Ends = ends;
        // Copied into the piece's own buffer, which keeps its capacity from paint to paint.
        const QPolygonF &points = Line.Simplified();
        piece.Points.resize(points.size());
        std::copy(points.cbegin(), points.cend(), piece.Points.begin());
        Line.Start(Visible, Scale);
    };
    Line.Start(Visible, Scale);
    for (std::size_t i = Begin; i < End; ++i) {
        const TMapVectorRecord &point = *MapVectors[i];
        const float x = View.LonToPx(point.LonLat.X) * scale;
        const float y = View.LatToPx(point.LonLat.Y) * scale;
        if (std::isfinite(x) && std::isfinite(y))
            Line.Add(x, y);
        if (point.EndOfTrack) {
            finish(true);
            ++track;
        }
    }
    if (Line.Size() > 0)
        finish(false);
    Pieces.resize(used);
}

void TMapVectorLayer::PaintHandle(QPainter &painter, TMapVectorRecord &Point, float X, float Y)
{
    const TRectF zone{X - HandleHalf, Y - HandleHalf, X + HandleHalf, Y + HandleHalf};
    DisplayMaps->AddClickZone(zone, &Point);
    painter.setOpacity(1.0);
    if (Point.Selected) {
        painter.fillRect(ToQRect(zone), EditableTrackBrushSelected);
    } else {
        painter.setPen(QPen(EditableTrackBrush, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ToQRect(zone));
    }
}

void TMapVectorLayer::PaintMarkers(QPainter &painter, const TViewTransform &View)
{
    const QPen stroke(Black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    const QImage &picture = DisplayMaps->DefaultMarker;

    for (const auto &marker : MapMarkers) {
        if (!InsideView(marker->LonLat))
            continue;
        const float x = View.LonToPx(marker->LonLat.X);
        const float y = View.LatToPx(marker->LonLat.Y);
        TRectF zone;
        float labelOffset = CircleLabelOffset;
        if (!picture.isNull()) {
            const float w = static_cast<float>(picture.width());
            const float h = static_cast<float>(picture.height());
            const auto offX = static_cast<float>(DisplayMaps->DefaultMarkerOffX);
            const auto offY = static_cast<float>(DisplayMaps->DefaultMarkerOffY);
            zone = {x + offX, y + offY, x + w + offX - 1, y + h + offY - 1};
            painter.setOpacity(MarkerPictureOpacity);
            painter.drawImage(ToQRect(zone), picture, QRectF(0, 0, w - 1, h - 1));
            labelOffset = offY + h + 3;
        } else {
            zone = {x - CircleHalf, y - CircleHalf, x + CircleHalf, y + CircleHalf};
            painter.setOpacity(1.0);
            painter.setPen(stroke);
            painter.drawEllipse(ToQRect(zone));
        }
        DisplayMaps->AddClickZone(zone, marker.get());
        if (!marker->Name.isEmpty())
            PaintLabel(painter, marker->Name, x, y, labelOffset);
        if (marker->Selected) {
            painter.setOpacity(SelectionMarkOpacity);
            painter.setPen(stroke);
            const float l = zone.Left - SelectionGrow, t = zone.Top - SelectionGrow;
            const float r = zone.Right + SelectionGrow, b = zone.Bottom + SelectionGrow;
            const QLineF corners[8] = {
                {l, t + CornerLong, l, t}, {l, b - CornerLong, l, b},
                {r, t + CornerLong, r, t}, {r, b - CornerLong, r, b},
                {l + CornerLong, t, l + CornerShort, t}, {l + CornerLong, b, l + CornerShort, b},
                {r - CornerLong, t, r - CornerShort, t}, {r - CornerLong, b, r - CornerShort, b},
            };
            painter.drawLines(corners, 8);
        }
    }
}

// Black text with a white halo stays readable over any map.
void TMapVectorLayer::PaintLabel(QPainter &painter, const QString &Name, float X, float Y, float Offset)
{
    const QRectF box(QPointF(X - LabelHalfWidth, Y + Offset), QPointF(X + LabelHalfWidth, Y + Offset + LabelHeight));
    constexpr int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    static const QPointF haloShifts[4] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
    painter.setOpacity(LabelOpacity);
    painter.setPen(White);
    for (const QPointF &shift : haloShifts)
        painter.drawText(box.translated(shift), flags, Name);
    painter.setPen(Black);
    painter.drawText(box, flags, Name);
}
