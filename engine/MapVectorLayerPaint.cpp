// Painting of a vector layer: tracks with their edit handles, markers with labels and
// selection marks. Every marker and editable track point painted inside the view leaves a
// click zone in the control for hovering, selecting and dragging.
#include "MapVectorLayer.h"

#include "KxDisplayMaps.h"
#include "TrackRasterizer.h"
#include "ViewTransform.h"

#include <QPainter>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cmath>
#include <tuple>
#include <type_traits>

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
    const TViewTransform view = DisplayMaps->PaintTransform();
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
    FJobView = DisplayMaps->PaintTransform();
    FJobScale = TTrackRasterizer::DeviceScale(*TTrackRasterizer::DirectTarget(painter));
    FJobVisible = TrackVisibleArea(FJobScale);
    FChunks.Update(MapVectors, ContentVersion());
    // Zoomed out over a long track, its copy with the points that add nothing at this scale
    // left out: a quarter of a pixel of the view, finer than the pixels points are put on.
    const double quarterPixel = 0.25 * std::min(std::abs(DisplayMaps->CurrLonPerPX), std::abs(DisplayMaps->CurrLatPerPx));
    FJobLevel = FHasHiddenTracks ? nullptr : FLevels.For(MapVectors, ContentVersion(), quarterPixel);
    const std::size_t points = FJobLevel ? FJobLevel->Points.size() : MapVectors.size();
    // The halves meet where a run of points starts, so each passes over whole runs.
    FJobMiddle = points >= ParallelPreparationPoints ? points / 2 / TTrackChunks::Size * TTrackChunks::Size : points;
    FJobCount = FJobMiddle < points ? 2 : 1;
    if (FJobCount == 1)
        FPieces[1].clear();
    return FJobCount;
}

void TMapVectorLayer::RunTrackJob(int Job)
{
    if (Job == 0)
        PrepareTracks(FJobView, FJobScale, FJobVisible, FJobLevel, 0, FJobMiddle, FPolyline, FPieces[0]);
    else
        PrepareTracks(FJobView, FJobScale, FJobVisible, FJobLevel, FJobMiddle,
                      FJobLevel ? FJobLevel->Points.size() : MapVectors.size(), FPolylineSecond, FPieces[1]);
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

void TMapVectorLayer::PreparedLinesDrawn()
{
    // Pieces keep their buffers from paint to paint, which spares a small layer an
    // allocation per track and paint; beyond this many the memory counts more.
    constexpr std::size_t KeptPieces = 65536;
    bool released = false;
    for (std::vector<TTrackPiece> &pieces : FPieces)
        if (pieces.size() > KeptPieces) {
            pieces = {};
            released = true;
        }
#if defined(__GLIBC__)
    // Millions of small buffers freed stay with the allocator, resident, unless handed back.
    if (released)
        malloc_trim(0);
#endif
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
    auto queue = [&](TTrackPiece &piece) {
        // A track whose points all fall on one pixel (a receiver that never moved) is a dot
        // the pen's width, not nothing.
        if (piece.Points.size() == 1)
            piece.Points << piece.Points.front();
        if (piece.Points.size() > 1)
            rasterizer.Queue(piece.Points, width, TrackColorOf(piece.Track), TrackOpacity);
    };
    for (TTrackPiece &piece : first)
        queue(piece);
    for (std::size_t i = from; i < second.size(); ++i)
        queue(second[i]);
}

QRectF TMapVectorLayer::TrackVisibleArea(qreal Scale) const
{
    // Anything further out than the pen reaches is never seen.
    const qreal reach = TrackWidth() * Scale + 2;
    const QSizeF area = DisplayMaps->PaintAreaSize();
    return QRectF(-reach, -reach, area.width() * Scale + 2 * reach, area.height() * Scale + 2 * reach);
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
    // A track on one pixel is drawn as a dot the pen's width; an editable layer's handles
    // show such a track already.
    QPolygonF dot(2);
    auto drawLine = [&] {
        if (FPolyline.Size() > (EditableTrack ? 1 : 0)) {
            const QPolygonF *line = &FPolyline.Simplified();
            if (line->size() == 1) {
                dot[0] = dot[1] = line->front();
                line = &dot;
            }
            if (picture) {
                DisplayMaps->TrackRasterizer().Draw(*picture, *line, width * scale, pen.color(), TrackOpacity);
            } else {
                painter.setOpacity(TrackOpacity);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                if (line == &dot)
                    painter.drawPoint(dot[0]); // Qt leaves a line of no length out
                else
                    painter.drawPolyline(*line);
            }
        }
        FPolyline.Start(visible, scale);
    };

    FPolyline.Start(visible, scale);
    const bool editable = EditableTrack;
    const bool skipHidden = FHasHiddenTracks;
    for (const auto &point : MapVectors) {
        const float x = View.LonToPx(point->LonLat.X);
        const float y = View.LatToPx(point->LonLat.Y);
        // Absurd coordinates from a damaged file would only confuse the rasteriser.
        const float lineX = x * lineScale;
        const float lineY = y * lineScale;
        if (std::isfinite(lineX) && std::isfinite(lineY) && !(skipHidden && point->Hidden)) {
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

void TMapVectorLayer::PrepareTracks(const TViewTransform &View, qreal Scale, const QRectF &Visible,
                                    const TTrackLevels::TLevel *Level, std::size_t Begin, std::size_t End,
                                    TTrackPolyline &Line, std::vector<TTrackPiece> &Pieces) const
{
    // Whole pixels of the view, placed on the picture's finer grid.
    const auto scale = static_cast<float>(Scale);
    const auto left = static_cast<float>(Visible.left()), right = static_cast<float>(Visible.right());
    const auto top = static_cast<float>(Visible.top()), bottom = static_cast<float>(Visible.bottom());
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
    // SkipHidden is a type: a layer that hides no track pays no test per point.
    auto add = [&](float Lon, float Lat, bool Hidden, bool EndOfTrack, auto SkipHidden) {
        const float x = View.LonToPx(Lon) * scale;
        const float y = View.LatToPx(Lat) * scale;
        // A hidden track still counts, so the tracks after it keep their colours.
        if (std::isfinite(x) && std::isfinite(y) && !(decltype(SkipHidden)::value && Hidden))
            Line.Add(x, y);
        if (EndOfTrack) {
            finish(true);
            ++track;
        }
    };
    // Absurd coordinates from a damaged file may lie beyond any pixel: such a point is left
    // out, and a run of points it starts or ends is gone through point by point.
    auto placed = [&](float Lon, float Lat) {
        return std::isfinite(View.LonToPx(Lon) * scale) && std::isfinite(View.LatToPx(Lat) * scale);
    };
    // Pixels grow to the east and to the south: the west and north bounds give the least.
    auto beyondAnEdge = [&](const TTrackChunks::TChunk &chunk) {
        return View.LonToPx(chunk.East) * scale < left || View.LonToPx(chunk.West) * scale > right
               || View.LatToPx(chunk.North) * scale > bottom || View.LatToPx(chunk.South) * scale < top;
    };
    Line.Start(Visible, Scale);
    // Points gives point i as (longitude, latitude, hidden, end of track).
    auto walk = [&](const std::vector<TTrackChunks::TChunk> &chunks, auto Points, auto SkipHidden) {
        auto addAt = [&](std::size_t i) {
            const auto [lon, lat, hidden, ends] = Points(i);
            add(lon, lat, hidden, ends, SkipHidden);
        };
        auto placedAt = [&](std::size_t i) {
            const auto [lon, lat, hidden, ends] = Points(i);
            return placed(lon, lat);
        };
        for (std::size_t begin = Begin; begin < End;) {
            const std::size_t c = begin >> TTrackChunks::Shift;
            const std::size_t end = std::min((c + 1) << TTrackChunks::Shift, End);
            if (c < chunks.size() && begin == c << TTrackChunks::Shift && chunks[c].Plain && end - begin > 2
                && beyondAnEdge(chunks[c]) && placedAt(begin) && placedAt(end - 1)) {
                addAt(begin);
                addAt(end - 1);
            } else {
                for (std::size_t i = begin; i < end; ++i)
                    addAt(i);
            }
            begin = end;
        }
    };
    auto records = [this](std::size_t i) {
        const TMapVectorRecord &point = *MapVectors[i];
        return std::tuple(point.LonLat.X, point.LonLat.Y, point.Hidden, point.EndOfTrack);
    };
    if (Level) {
        const TTrackLevels::TPoint *points = Level->Points.data();
        walk(Level->Chunks,
             [points](std::size_t i) { return std::tuple(points[i].X, points[i].Y, false, points[i].EndOfTrack); },
             std::false_type{});
    } else if (FHasHiddenTracks) {
        walk(FChunks.Chunks(), records, std::true_type{});
    } else {
        walk(FChunks.Chunks(), records, std::false_type{});
    }
    if (Line.Size() > 0)
        finish(false);
    Pieces.resize(used);
}

TRectF TMapVectorLayer::HandleZone(float X, float Y)
{
    return TRectF{X - HandleHalf, Y - HandleHalf, X + HandleHalf, Y + HandleHalf};
}

void TMapVectorLayer::PaintHandle(QPainter &painter, TMapVectorRecord &Point, float X, float Y)
{
    const TRectF zone = HandleZone(X, Y);
    DisplayMaps->AddClickZone(zone, &Point);
    if (!InPaintArea(zone, 1))
        return;
    painter.setOpacity(1.0);
    if (Point.Selected) {
        painter.fillRect(ToQRect(zone), EditableTrackBrushSelected);
    } else {
        painter.setPen(QPen(EditableTrackBrush, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ToQRect(zone));
    }
}

// The picture's corner lies at the point plus the marker offsets; the label goes below
// the picture, or below the circle drawn without one.
TRectF TMapVectorLayer::MarkerZone(float X, float Y, float &LabelOffset) const
{
    const QImage &picture = DisplayMaps->DefaultMarker;
    if (picture.isNull()) {
        LabelOffset = CircleLabelOffset;
        return {X - CircleHalf, Y - CircleHalf, X + CircleHalf, Y + CircleHalf};
    }
    const float w = static_cast<float>(picture.width());
    const float h = static_cast<float>(picture.height());
    const auto offX = static_cast<float>(DisplayMaps->DefaultMarkerOffX);
    const auto offY = static_cast<float>(DisplayMaps->DefaultMarkerOffY);
    LabelOffset = offY + h + 3;
    return {X + offX, Y + offY, X + w + offX - 1, Y + h + offY - 1};
}

// Whether anything drawn within Zone grown by Margin falls in the part of the view painted.
bool TMapVectorLayer::InPaintArea(const TRectF &Zone, float Margin) const
{
    const QSizeF area = DisplayMaps->PaintAreaSize();
    return Zone.Right + Margin >= 0 && Zone.Left - Margin <= area.width() && Zone.Bottom + Margin >= 0
           && Zone.Top - Margin <= area.height();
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
        float labelOffset = 0;
        const TRectF zone = MarkerZone(x, y, labelOffset);
        DisplayMaps->AddClickZone(zone, marker.get());
        // The selection corners and the circle's pen reach beyond the zone, the label's
        // halo beyond its box.
        const bool named = !marker->Name.isEmpty();
        const TRectF label{x - LabelHalfWidth, y + labelOffset, x + LabelHalfWidth, y + labelOffset + LabelHeight};
        if (!InPaintArea(zone, SelectionGrow + 2) && !(named && InPaintArea(label, 3)))
            continue;
        if (!picture.isNull()) {
            painter.setOpacity(MarkerPictureOpacity);
            painter.drawImage(ToQRect(zone), picture,
                              QRectF(0, 0, picture.width() - 1, picture.height() - 1));
        } else {
            painter.setOpacity(1.0);
            painter.setPen(stroke);
            painter.drawEllipse(ToQRect(zone));
        }
        if (named)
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

// The zones painting the whole view leaves, in the same order, without painting.
void TMapVectorLayer::AddClickZones()
{
    if (DisplayMaps == nullptr)
        return;
    const TViewTransform view = DisplayMaps->ViewTransform();
    if (EditableTrack)
        for (const auto &point : MapVectors)
            if (InsideView(point->LonLat) && !point->Hidden)
                DisplayMaps->AddClickZone(HandleZone(view.LonToPx(point->LonLat.X), view.LatToPx(point->LonLat.Y)),
                                          point.get());
    for (const auto &marker : MapMarkers)
        if (InsideView(marker->LonLat)) {
            float labelOffset = 0;
            DisplayMaps->AddClickZone(
                MarkerZone(view.LonToPx(marker->LonLat.X), view.LatToPx(marker->LonLat.Y), labelOffset),
                marker.get());
        }
}

// How far beyond its point a track point's handle reaches.
qreal TMapVectorLayer::HandleReach() const { return EditableTrack && !MapVectors.empty() ? HandleHalf + 1 : 0; }

// A marker whose point crossed an edge of the view shows or hides all it draws, however
// far from the edge its label reaches.
void TMapVectorLayer::AddCrossingMarkerAreas(const TRectF &FormerView, std::vector<QRectF> &Areas) const
{
    const TViewTransform view = DisplayMaps->ViewTransform();
    for (const auto &marker : MapMarkers) {
        const TPointF &at = marker->LonLat;
        const bool formerly = FormerView.Left < at.X && at.X < FormerView.Right && FormerView.Bottom < at.Y
                              && at.Y < FormerView.Top;
        if (formerly == InsideView(at))
            continue;
        const float x = view.LonToPx(at.X);
        const float y = view.LatToPx(at.Y);
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        float labelOffset = 0;
        const QRectF zone = ToQRect(MarkerZone(x, y, labelOffset));
        const qreal grow = SelectionGrow + 2;
        QRectF area = zone.adjusted(-grow, -grow, grow, grow);
        if (!marker->Name.isEmpty())
            area |= QRectF(QPointF(x - LabelHalfWidth - 3, y + labelOffset - 3),
                           QPointF(x + LabelHalfWidth + 3, y + labelOffset + LabelHeight + 3));
        Areas.push_back(area);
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
