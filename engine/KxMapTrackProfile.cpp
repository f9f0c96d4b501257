#include "KxMapTrackProfile.h"

#include "MapGeometry.h"
#include "MapVectorLayer.h"
#include "NumberFormat.h"

#include <QPainter>
#include <QPolygonF>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {
const QColor Black = QColor::fromRgba(0xFF000000);
const QColor Silver = QColor::fromRgba(0xFFC0C0C0);
const QColor White = QColor::fromRgba(0xFFFFFFFF);

constexpr int LabelsMinWidth = 300; // narrower charts have no room for labels
constexpr float PlotInset = 4;
constexpr float DistanceLabelSpacing = 50;
constexpr float ElevationLabelSpacing = 16;
// Only a chart a few pixels high with a huge elevation range comes near this; it keeps
// such a chart from writing millions of labels.
constexpr std::size_t MaxLabels = 1000;

// Halves go to the even neighbour.
double Nearest(double v) { return std::nearbyint(v); }
int NearestInt(double v) { return TruncToInt(std::nearbyint(v)); }

// Distance along a layer's tracks. Nothing is counted across a track break, nor from a
// point whose longitude or latitude is 0, which marks "no previous point".
class TTrackDistance {
public:
    double Step(const TMapVectorRecord &Point)
    {
        double km = 0;
        if (FPrevious.X != 0 && FPrevious.Y != 0)
            km = GeoDistanceKm(FPrevious.X, FPrevious.Y, Point.LonLat.X, Point.LonLat.Y);
        FPrevious = Point.EndOfTrack ? TPointF{} : Point.LonLat;
        return km;
    }

private:
    TPointF FPrevious;
};

// Steps of a time axis, in minutes: what a clock's face shows.
double ClockStep(double Minutes)
{
    for (const double step : {1.0, 2.0, 5.0, 10.0, 15.0, 20.0, 30.0, 60.0, 120.0, 180.0, 360.0, 720.0})
        if (Minutes <= step)
            return step;
    return 1440 * std::ceil(Minutes / 1440);
}

std::vector<double> AxisLabels(float Low, float High, float Span, float PixelSpan, float Spacing, bool Minutes = false)
{
    std::vector<double> values;
    if (!(Span > 0) || !std::isfinite(Span))
        return values;
    const double count = Nearest(PixelSpan / Spacing);
    double step = count != 0 ? Nearest(Span / count) : 1;
    step = TKxMapTrackProfile::GetGranularity(static_cast<float>(step));
    if (!(step > 0) || !std::isfinite(step))
        step = 1;
    if (Minutes)
        step = ClockStep(step);
    for (double value = step * Nearest(Nearest(Low) / step); value < High && values.size() < MaxLabels;
         value += step)
        values.push_back(value);
    return values;
}
} // namespace

TKxMapTrackProfile::TKxMapTrackProfile(QWidget *Owner) : QWidget(Owner)
{
    setMouseTracking(true); // the point under the pointer is shown without a button held
}

void TKxMapTrackProfile::SetActiveLayout(TMapVectorLayer *Value)
{
    FActiveLayout = Value;
    Refresh();
    update();
}

void TKxMapTrackProfile::FollowLayer()
{
    if (FActiveLayout == nullptr
        || (FActiveLayout->EditVersion() == FRefreshedEdits
            && FActiveLayout->TrackVisibilityVersion() == FRefreshedVisibility))
        return;
    Refresh();
    update();
}

TRectF TKxMapTrackProfile::GetGraphAreaRect() const
{
    const auto w = static_cast<float>(width());
    const auto h = static_cast<float>(height());
    if (width() > LabelsMinWidth)
        return {40, 8, w - 8, h - 20};
    return {8, 8, w - 8, h - 8};
}

float TKxMapTrackProfile::GetGranularity(float Step)
{
    if (!(Step > 1) || !std::isfinite(Step))
        return Step;
    const double whole = Nearest(Step);
    double base = 1; // 10^(digits of whole - 1)
    while (base * 10 <= whole)
        base *= 10;
    return static_cast<float>(base * Nearest(Step / base));
}

QString TKxMapTrackProfile::GetAsixTypeText(TMapTrackProfileAxisType AxisType)
{
    switch (AxisType) {
    case TMapTrackProfileAxisType::tpatDistance:
        return tr("Distance [km]");
    case TMapTrackProfileAxisType::tpatTime:
        return tr("Time");
    case TMapTrackProfileAxisType::tpatElevation:
        return tr("Elevation [m]");
    case TMapTrackProfileAxisType::tpatSpeed:
        return tr("Speed [km/h]");
    }
    return QStringLiteral("n/a");
}

void TKxMapTrackProfile::Refresh()
{
    // Cleared even without a layer, so no element keeps pointing at a layer that was let go.
    ScreenXValues.clear();
    SetHover(std::nullopt, FHoverOnChart);
    Measures = TRectF{0, 0, 0, 0};
    MeasuresWidth = MeasuresHeight = 0;
    FEmptyText.clear();
    if (FActiveLayout == nullptr)
        return;
    FRefreshedEdits = FActiveLayout->EditVersion();
    FRefreshedVisibility = FActiveLayout->TrackVisibilityVersion();
    const TRectF graph = GetGraphAreaRect();
    const TRectF plot{graph.Left + PlotInset, graph.Top + PlotInset, graph.Right - PlotInset,
                      graph.Bottom - PlotInset};
    if (!DefaultAxes()) {
        RefreshChosenAxes(plot);
        return;
    }

    TTrackDistance distance;
    double total = 0;
    for (const auto &point : FActiveLayout->MapVectors) {
        if (point->Hidden)
            continue; // a hidden track is left out whole: no distance leads into it
        const float ele = point->Ele;
        // Points without elevation (0) stay out of the range once a real height was seen.
        if ((ele != 0 && ele > Measures.Top) || Measures.Top == 0)
            Measures.Top = ele;
        if ((ele != 0 && ele < Measures.Bottom) || Measures.Bottom == 0)
            Measures.Bottom = ele;
        total += distance.Step(*point);
    }
    Measures.Right = static_cast<float>(total);
    MeasuresWidth = Measures.Right - Measures.Left;
    MeasuresHeight = Measures.Top - Measures.Bottom;
    // A chart that plots nothing says why: a receiver that never moved, or a track without
    // heights, would otherwise show an empty black box. The negated tests also stop on NaN
    // from damaged coordinates or heights.
    if (FActiveLayout->MapVectors.empty()) {
        FEmptyText = tr("This layer has no track.");
        return;
    }
    if (!(MeasuresWidth > 0) || !std::isfinite(MeasuresWidth)) {
        FEmptyText = tr("All points of this track lie on one spot.");
        return;
    }
    if (Measures.Top == 0 && Measures.Bottom == 0) {
        FEmptyText = tr("This track has no elevations.");
        return;
    }
    if (!(MeasuresHeight >= 0) || !std::isfinite(MeasuresHeight))
        return;
    PlotPoints(plot);
}

void TKxMapTrackProfile::PlotPoints(const TRectF &PlotArea)
{
    const double plotWidth = PlotArea.Right - PlotArea.Left;
    const double plotHeight = PlotArea.Bottom - PlotArea.Top;
    const auto &points = FActiveLayout->MapVectors;
    ScreenXValues.reserve(std::min(points.size(), static_cast<std::size_t>(std::max(0.0, plotWidth)) + 1));

    // A point without elevation (0) plotted at 0 m would pull the outline far below a range
    // such as 300 to 305 m, and its fill with it: the chart would show as a black box.
    const bool zeroOutOfRange = Measures.Bottom > 0 || Measures.Top < 0;
    TTrackDistance distance;
    double d = 0;
    int lastColumn = -1;
    std::size_t index = 0;
    for (const auto &point : points) {
        const std::size_t pointIndex = index++;
        if (point->Hidden)
            continue;
        d += distance.Step(*point);
        if (point->Ele == 0 && zeroOutOfRange)
            continue;
        const int x = NearestInt((d - Measures.Left) / MeasuresWidth * plotWidth + PlotArea.Left);
        if (x == lastColumn)
            continue; // one point per pixel column: the first one that falls on it
        // A track at one height all along is a level line across the middle.
        const double height = MeasuresHeight > 0 ? (static_cast<double>(point->Ele) - Measures.Bottom) / MeasuresHeight
                                                 : 0.5;
        const int y = NearestInt(PlotArea.Bottom - height * plotHeight);
        ScreenXValues.push_back(
            TMapTrackProfileElement{FActiveLayout, x, y, d, point->Ele, point->LonLat, point->EndOfTrack, pointIndex, d});
        lastColumn = x;
    }
}

std::vector<double> TKxMapTrackProfile::DistanceLabels() const
{
    const TRectF graph = GetGraphAreaRect();
    return AxisLabels(Measures.Left, Measures.Right, MeasuresWidth, graph.Width(), DistanceLabelSpacing,
                      XAxisType == TMapTrackProfileAxisType::tpatTime);
}

std::vector<double> TKxMapTrackProfile::ElevationLabels() const
{
    const TRectF graph = GetGraphAreaRect();
    return AxisLabels(Measures.Bottom, Measures.Top, MeasuresHeight, graph.Bottom - graph.Top, ElevationLabelSpacing);
}

// The chart's own words (why it is empty) follow a change of the interface's language.
void TKxMapTrackProfile::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Refresh();
        update();
    }
}

void TKxMapTrackProfile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Refresh();
}

void TKxMapTrackProfile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Black);
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 4, 4);
    if (FActiveLayout == nullptr)
        return;
    const TRectF graph = GetGraphAreaRect();
    PaintProfile(painter, graph);
    PaintHover(painter, graph);
    if (width() > LabelsMinWidth)
        PaintLabels(painter, graph);
    if (!FEmptyText.isEmpty()) {
        painter.setOpacity(1.0);
        painter.setPen(Silver);
        painter.drawText(QRectF(QPointF(graph.Left, graph.Top), QPointF(graph.Right, graph.Bottom)),
                         Qt::AlignCenter | Qt::TextWordWrap, FEmptyText);
    }
}

void TKxMapTrackProfile::PaintProfile(QPainter &painter, const TRectF &Graph)
{
    painter.setOpacity(0.5);
    painter.setPen(QPen(White, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(Graph.Left - PlotInset, Graph.Top - PlotInset),
                            QPointF(Graph.Right + PlotInset, Graph.Bottom + PlotInset)));

    QPolygonF area;
    area.reserve(static_cast<qsizetype>(ScreenXValues.size()) + 2);
    area << QPointF(Graph.Left, Graph.Bottom);
    for (const auto &e : ScreenXValues)
        area << QPointF(e.ScreenX, e.ScreenY);
    area << QPointF(ScreenXValues.empty() ? Graph.Left : ScreenXValues.back().ScreenX, Graph.Bottom);
    painter.setOpacity(0.7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Silver);
    painter.drawPolygon(area);

    painter.setOpacity(0.8);
    painter.setPen(QPen(White, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(area.constData() + 1, static_cast<int>(ScreenXValues.size()));
}

void TKxMapTrackProfile::PaintLabels(QPainter &painter, const TRectF &Graph)
{
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setOpacity(1.0);
    painter.setPen(Silver);
    const double h = height();
    const double graphWidth = Graph.Width();
    const double graphHeight = Graph.Bottom - Graph.Top;

    for (double value : DistanceLabels()) {
        const int x = NearestInt((value - Measures.Left) / MeasuresWidth * graphWidth + Graph.Left);
        painter.drawText(QRectF(QPointF(x - 50, Graph.Bottom), QPointF(x + 50, h)), Qt::AlignCenter,
                         AxisValueText(XAxisType, value));
    }
    for (double value : ElevationLabels()) {
        const int y = NearestInt(Graph.Bottom - (value - Measures.Bottom) / MeasuresHeight * graphHeight);
        painter.drawText(QRectF(QPointF(0, y - 16), QPointF(Graph.Left - 8, y + 16)),
                         Qt::AlignRight | Qt::AlignVCenter, AxisValueText(YAxisType, value));
    }
    const QString title = GetAsixTypeText(XAxisType) + QStringLiteral(" / ") + GetAsixTypeText(YAxisType);
    painter.drawText(QRectF(Graph.Left, Graph.Top, graphWidth, std::max(0.0, graphHeight)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, title);
}
