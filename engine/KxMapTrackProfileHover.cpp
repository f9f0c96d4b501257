// The point under the pointer: on the chart it is marked there, told in a tooltip and
// handed to the map to mark its place; on the map, near the chart's track, it is marked
// on the chart.
#include "KxMapTrackProfile.h"

#include "KxFormatGpx.h"
#include "MapVectorLayer.h"
#include "TrackProfileSeries.h"
#include "ViewTransform.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {
// How near to a plotted point of the track the map's pointer must come, in pixels.
constexpr double MapReach = 12;
constexpr float HoverDotRadius = 3.5f;
} // namespace

void TKxMapTrackProfile::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    std::optional<std::size_t> nearest;
    const double x = event->position().x();
    for (std::size_t i = 0; i < ScreenXValues.size(); ++i)
        if (!nearest || std::abs(ScreenXValues[i].ScreenX - x) < std::abs(ScreenXValues[*nearest].ScreenX - x))
            nearest = i;
    SetHover(nearest, true);
    if (nearest)
        QToolTip::showText(event->globalPosition().toPoint(), ElementText(ScreenXValues[*nearest]), this);
    else
        QToolTip::hideText();
}

void TKxMapTrackProfile::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (FHoverOnChart)
        SetHover(std::nullopt, true);
    QToolTip::hideText();
}

// A hidden chart points at nothing.
void TKxMapTrackProfile::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    SetHover(std::nullopt, true);
}

// The plotted points are at most one per pixel column of the chart: near enough to find
// the place under the pointer, and few enough to look at every one.
void TKxMapTrackProfile::FollowMapPointer(const TViewTransform &View, QPointF Pixel)
{
    std::optional<std::size_t> nearest;
    double best = MapReach * MapReach;
    for (std::size_t i = 0; i < ScreenXValues.size(); ++i) {
        const TPointF &at = ScreenXValues[i].LonLat;
        const double dx = View.LonToPxExact(at.X) - Pixel.x();
        const double dy = View.LatToPxExact(at.Y) - Pixel.y();
        if (dx * dx + dy * dy <= best) {
            best = dx * dx + dy * dy;
            nearest = i;
        }
    }
    SetHover(nearest, false);
}

void TKxMapTrackProfile::SetHover(std::optional<std::size_t> Element, bool OnChart)
{
    if (FHover == Element && FHoverOnChart == OnChart)
        return;
    const bool placeShown = FHoverOnChart && FHover;
    FHover = Element;
    FHoverOnChart = OnChart;
    update();
    if (placeShown || HoveredPlace())
        emit HoveredPlaceChanged();
}

std::optional<TPointF> TKxMapTrackProfile::HoveredPlace() const
{
    if (!FHoverOnChart || !FHover)
        return std::nullopt;
    return ScreenXValues[*FHover].LonLat;
}

const TMapTrackProfileElement *TKxMapTrackProfile::HoveredElement() const
{
    return FHover ? &ScreenXValues[*FHover] : nullptr;
}

QString TKxMapTrackProfile::ElementText(const TMapTrackProfileElement &Element) const
{
    if (FActiveLayout == nullptr)
        return {};
    const TProfileValues values = ProfileValuesAt(*FActiveLayout, Element.PointIndex, Element.DistanceKm);
    QStringList lines{tr("Distance: %1 km").arg(values.DistanceKm, 0, 'f', 2)};
    if (values.Ele != 0 && std::isfinite(values.Ele))
        lines << tr("Elevation: %1 m").arg(std::lround(values.Ele));
    if (const QString time = values.Time != 0 ? TKxFormatGpx::DateTimeToIsoText(values.Time) : QString(); !time.isEmpty())
        lines << tr("Time: %1").arg(time.mid(11));
    if (values.SpeedKmh && std::isfinite(*values.SpeedKmh))
        lines << tr("Speed: %1 km/h").arg(*values.SpeedKmh, 0, 'f', 1);
    return lines.join(QLatin1Char('\n'));
}

void TKxMapTrackProfile::PaintHover(QPainter &painter, const TRectF &Graph)
{
    const TMapTrackProfileElement *element = HoveredElement();
    if (element == nullptr)
        return;
    painter.save();
    painter.setOpacity(0.8);
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 1));
    painter.drawLine(QPointF(element->ScreenX, Graph.Top - 4), QPointF(element->ScreenX, Graph.Bottom + 4));
    painter.setOpacity(1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0x40, 0x40));
    painter.drawEllipse(QPointF(element->ScreenX, element->ScreenY), HoverDotRadius, HoverDotRadius);
    painter.restore();
}
