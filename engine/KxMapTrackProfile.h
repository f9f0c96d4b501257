#pragma once

#include "GeoTypes.h"

#include <QString>
#include <QWidget>

#include <optional>

#include <cstdint>
#include <vector>

class QMenu;
class TMapVectorLayer;
class TViewTransform;

// Horizontally distance or time, vertically elevation or speed.
enum class TMapTrackProfileAxisType : std::uint8_t { tpatDistance, tpatTime, tpatElevation, tpatSpeed };

// One plotted point: at most one per pixel column.
struct TMapTrackProfileElement {
    TMapVectorLayer *ParentMapLayer = nullptr; // not owned, never followed by the chart
    std::int32_t ScreenX = 0;
    std::int32_t ScreenY = 0;
    double XValue = 0; // distance in km along the layer's tracks up to this point
    double YValue = 0; // elevation in metres
    TPointF LonLat;
    bool EndOfTrack = false;
    std::size_t PointIndex = 0; // in the layer's MapVectors when the chart was computed
    double DistanceKm = 0;      // along the layer's shown tracks, whatever the axes
};

// Elevation profile of the track points of one vector layer: distance to the right,
// elevation upwards, as a filled area with an outline and, when wide enough, scale labels.
//
// The chart does not watch its layer: it rebuilds its picture when the layer is set again,
// the chart is resized, or its owner passes on a change of the layer (FollowLayer). It
// keeps a plain pointer to the layer, so whoever frees the layer must first call
// SetActiveLayout(nullptr).
class TKxMapTrackProfile : public QWidget {
    Q_OBJECT
public:
    explicit TKxMapTrackProfile(QWidget *Owner = nullptr);

    TMapVectorLayer *ActiveLayout() const { return FActiveLayout; }
    void SetActiveLayout(TMapVectorLayer *Value);

    // Recomputes Measures and the plotted points from the layer's track points.
    void Refresh();
    // The layer changed: the chart is computed and painted anew when its points were edited
    // or its tracks shown or hidden since the last refresh; a change of selection alone
    // costs nothing.
    void FollowLayer();
    // Why a chart with a layer plots nothing ("All points of this track lie on one spot."),
    // written in the chart in place of a bare black box; empty while it plots something.
    const QString &EmptyText() const { return FEmptyText; }

    // The plotting rectangle in pixels (left, top, right, bottom); wider charts leave room
    // for the labels on the left and at the bottom.
    TRectF GetGraphAreaRect() const;
    // A label step rounded to one significant digit (37 -> 40); steps up to 1 stay as they are.
    static float GetGranularity(float Step);
    static QString GetAsixTypeText(TMapTrackProfileAxisType AxisType);

    // The quantities plotted (KxMapTrackProfileAxes.cpp): X distance or time, Y elevation or
    // speed. Against time or as speed only points with times take part; points without
    // elevation are left out of any plot but the default one.
    void SetAxes(TMapTrackProfileAxisType X, TMapTrackProfileAxisType Y);
    // Four checkable items that choose the axes, for the chart's menu.
    void AddAxisActions(QMenu &Menu);
    // A label's text on an axis: "h:mm" for minutes of time.
    static QString AxisValueText(TMapTrackProfileAxisType AxisType, double Value);

    // The point under the pointer (KxMapTrackProfileHover.cpp): on the chart, or on the
    // map near one of the plotted points (FollowMapPointer, with the map's view and the
    // pointer's pixel there). The chart marks it; HoveredPlace is where it lies while the
    // pointer is on the chart, for the map to mark.
    void FollowMapPointer(const TViewTransform &View, QPointF Pixel);
    std::optional<TPointF> HoveredPlace() const;
    const TMapTrackProfileElement *HoveredElement() const;
    // The values of an element, one a line, as its tooltip shows them.
    QString ElementText(const TMapTrackProfileElement &Element) const;

    // The values written along each axis for the current Measures and size.
    std::vector<double> DistanceLabels() const;
    std::vector<double> ElevationLabels() const;

signals:
    // The pointer moved to another point of the chart or left it (HoveredPlace).
    void HoveredPlaceChanged();

public:
    TMapTrackProfileAxisType XAxisType = TMapTrackProfileAxisType::tpatDistance;
    TMapTrackProfileAxisType YAxisType = TMapTrackProfileAxisType::tpatElevation;
    std::vector<TMapTrackProfileElement> ScreenXValues; // left to right
    // Left = 0 km, Right = total km, Top = highest and Bottom = lowest elevation.
    TRectF Measures;
    float MeasuresWidth = 0;
    float MeasuresHeight = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void PlotPoints(const TRectF &PlotArea);
    void PaintProfile(QPainter &painter, const TRectF &Graph);
    void PaintLabels(QPainter &painter, const TRectF &Graph);
    bool DefaultAxes() const;
    void RefreshChosenAxes(const TRectF &PlotArea);
    void PaintHover(QPainter &painter, const TRectF &Graph);
    void SetHover(std::optional<std::size_t> Element, bool OnChart);

    TMapVectorLayer *FActiveLayout = nullptr;
    std::uint64_t FRefreshedEdits = 0; // the layer's edit version the points were computed from
    QString FEmptyText;
    std::uint64_t FRefreshedVisibility = 0; // and its tracks' visibility version
    std::optional<std::size_t> FHover; // an element of ScreenXValues
    bool FHoverOnChart = false;        // the pointer is on the chart, not on the map
};
