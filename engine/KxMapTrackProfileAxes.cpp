// The profile chart's choice of what it plots: distance or time along, elevation or speed
// up. The default pair (distance, elevation) keeps the chart's first rules; any other
// pair plots only the points that have the values it needs.
#include "KxMapTrackProfile.h"

#include "MapGeometry.h"
#include "MapVectorLayer.h"
#include "NumberFormat.h"
#include "TrackProfileSeries.h"

#include <QActionGroup>
#include <QMenu>

#include <cmath>

namespace {
// Times are in days, so a difference times this gives minutes, which AxisValueText writes as
// "h:mm": half a day apart gives 720 minutes.
constexpr double MinutesPerDay = 1440;

struct TPlotValue {
    double X = 0;
    double Y = 0;
};

// The point's place on the chosen axes; none when it lacks a value they need.
std::optional<TPlotValue> PlotValue(const TProfileValues &Values, TMapTrackProfileAxisType X, TMapTrackProfileAxisType Y,
                                    double FirstTime)
{
    TPlotValue v;
    if (X == TMapTrackProfileAxisType::tpatTime) {
        // A time of 0 counts as no time, so such a point takes no part in a plot against time.
        if (Values.Time == 0 || !std::isfinite(Values.Time))
            return std::nullopt;
        v.X = (Values.Time - FirstTime) * MinutesPerDay;
    } else {
        v.X = Values.DistanceKm;
    }
    if (Y == TMapTrackProfileAxisType::tpatSpeed) {
        if (!Values.SpeedKmh || !std::isfinite(*Values.SpeedKmh))
            return std::nullopt;
        v.Y = *Values.SpeedKmh;
    } else {
        // An elevation of exactly 0 counts as missing, so a point at sea level is left out of
        // these plots.
        if (Values.Ele == 0 || !std::isfinite(Values.Ele))
            return std::nullopt;
        v.Y = Values.Ele;
    }
    return v;
}
} // namespace

bool TKxMapTrackProfile::DefaultAxes() const
{
    return XAxisType == TMapTrackProfileAxisType::tpatDistance && YAxisType == TMapTrackProfileAxisType::tpatElevation;
}

void TKxMapTrackProfile::SetAxes(TMapTrackProfileAxisType X, TMapTrackProfileAxisType Y)
{
    XAxisType = X;
    YAxisType = Y;
    // Refresh recomputes the points for the new axes; update then repaints them.
    Refresh();
    update();
}

void TKxMapTrackProfile::AddAxisActions(QMenu &Menu)
{
    using A = TMapTrackProfileAxisType;
    auto addGroup = [this, &Menu](std::initializer_list<std::pair<const char *, A>> Items, bool Horizontal) {
        // Parented to the menu, the group makes its two items exclusive and goes when the menu
        // does.
        auto *group = new QActionGroup(&Menu);
        for (const auto &[caption, axis] : Items) {
            QAction *action = Menu.addAction(tr(caption));
            action->setCheckable(true);
            group->addAction(action);
            // The binding is copied into the capture because a structured binding cannot be
            // captured directly before C++20.
            connect(action, &QAction::triggered, this, [this, axis = axis, Horizontal] {
                if (Horizontal)
                    SetAxes(axis, YAxisType);
                else
                    SetAxes(XAxisType, axis);
            });
            // The marks follow the axes however they were chosen.
            connect(&Menu, &QMenu::aboutToShow, action, [this, action, axis = axis, Horizontal] {
                // Checking on each showing keeps the mark right even when SetAxes was called from
                // elsewhere.
                action->setChecked((Horizontal ? XAxisType : YAxisType) == axis);
            });
        }
    };
    Menu.addSeparator();
    addGroup({{QT_TR_NOOP("Along the distance"), A::tpatDistance}, {QT_TR_NOOP("Along the time"), A::tpatTime}}, true);
    Menu.addSeparator();
    addGroup({{QT_TR_NOOP("Elevation"), A::tpatElevation}, {QT_TR_NOOP("Speed"), A::tpatSpeed}}, false);
}

QString TKxMapTrackProfile::AxisValueText(TMapTrackProfileAxisType AxisType, double Value)
{
    return AxisType == TMapTrackProfileAxisType::tpatTime ? ProfileMinutesText(Value) : FormatGeneral(Value);
}

// As the default rules do: the range first, then at most one point per pixel column.
// Time runs from the earliest point's time; speed from 0.
void TKxMapTrackProfile::RefreshChosenAxes(const TRectF &PlotArea)
{
    const auto &points = FActiveLayout->MapVectors;
    // The earliest finite, nonzero time among points not hidden; it stays 0 when there is none,
    // and then no point has a time to plot anyway.
    double firstTime = 0;
    for (const auto &point : points)
        if (!point->Hidden && point->Time != 0 && std::isfinite(point->Time) && (firstTime == 0 || point->Time < firstTime))
            firstTime = point->Time;

    // The bounds start beyond any value, so the first plotted point sets all four.
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
    TProfileWalk walk;
    for (const auto &point : points) {
        // Each pass feeds a fresh walk every point in the same order, so the values placed below
        // match those that set the range.
        if (!walk.Add(*point))
            continue;
        if (const auto v = PlotValue(walk.Values(), XAxisType, YAxisType, firstTime)) {
            left = std::min(left, v->X);
            right = std::max(right, v->X);
            bottom = std::min(bottom, v->Y);
            top = std::max(top, v->Y);
        }
    }
    // When no point had the needed values the bounds are untouched and this fails; it also fails
    // for NaN.
    if (!(left <= right))
        return;
    // Speed starts at 0 so the filled area stands on a true zero.
    if (YAxisType == TMapTrackProfileAxisType::tpatSpeed)
        bottom = 0;
    // Top holds the largest value and Bottom the smallest, so MeasuresHeight is Top minus Bottom.
    Measures = TRectF{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                      static_cast<float>(bottom)};
    MeasuresWidth = Measures.Right - Measures.Left;
    MeasuresHeight = Measures.Top - Measures.Bottom;
    // A zero width or height (all points at one value) would divide by zero below, so nothing is
    // plotted.
    if (!(MeasuresWidth > 0) || !(MeasuresHeight > 0) || !std::isfinite(MeasuresWidth) || !std::isfinite(MeasuresHeight))
        return;

    const double plotWidth = PlotArea.Right - PlotArea.Left;
    const double plotHeight = PlotArea.Bottom - PlotArea.Top;
    int lastColumn = -1;
    TProfileWalk plotted;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!plotted.Add(*points[i]))
            continue;
        const TProfileValues &values = plotted.Values();
        const auto v = PlotValue(values, XAxisType, YAxisType, firstTime);
        if (!v)
            continue;
        // Left 0 and width 10 km, with a plot 200 px wide starting at 40: a value of 2.5 gives 2.5
        // / 10 * 200 + 40 = 90.
        const int x = TruncToInt(std::nearbyint((v->X - Measures.Left) / MeasuresWidth * plotWidth + PlotArea.Left));
        // Only a point that falls in the same column as the last kept one is dropped, so the first
        // point of each column stays.
        if (x == lastColumn)
            continue;
        // Screen y grows downwards, so the value is measured up from the plot's bottom edge.
        const int y = TruncToInt(std::nearbyint(PlotArea.Bottom - (v->Y - Measures.Bottom) / MeasuresHeight * plotHeight));
        // i indexes MapVectors, which ElementText later uses to read the point's values again.
        ScreenXValues.push_back(TMapTrackProfileElement{FActiveLayout, x, y, v->X, v->Y, points[i]->LonLat,
                                                        points[i]->EndOfTrack, i, values.DistanceKm});
        lastColumn = x;
    }
}
