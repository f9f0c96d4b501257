#pragma once

#include "GeoTypes.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class TMapVectorLayer;

// The axis types only choose the words of the title; the chart always plots distance
// against elevation.
enum class TMapTrackProfileAxisType : std::uint8_t { tpatDistance, tpatTime, tpatElevation };

// One plotted point: at most one per pixel column.
struct TMapTrackProfileElement {
    TMapVectorLayer *ParentMapLayer = nullptr; // not owned, never followed by the chart
    std::int32_t ScreenX = 0;
    std::int32_t ScreenY = 0;
    double XValue = 0; // distance in km along the layer's tracks up to this point
    double YValue = 0; // elevation in metres
    TPointF LonLat;
    bool EndOfTrack = false;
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

    // The plotting rectangle in pixels (left, top, right, bottom); wider charts leave room
    // for the labels on the left and at the bottom.
    TRectF GetGraphAreaRect() const;
    // A label step rounded to one significant digit (37 -> 40); steps up to 1 stay as they are.
    static float GetGranularity(float Step);
    static QString GetAsixTypeText(TMapTrackProfileAxisType AxisType);

    // The values written along each axis for the current Measures and size.
    std::vector<double> DistanceLabels() const;
    std::vector<double> ElevationLabels() const;

    TMapTrackProfileAxisType XAxisType = TMapTrackProfileAxisType::tpatDistance;
    TMapTrackProfileAxisType YAxisType = TMapTrackProfileAxisType::tpatElevation;
    std::vector<TMapTrackProfileElement> ScreenXValues; // left to right
    // Left = 0 km, Right = total km, Top = highest and Bottom = lowest elevation.
    TRectF Measures;
    float MeasuresWidth = 0;
    float MeasuresHeight = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void PlotPoints(const TRectF &PlotArea);
    void PaintProfile(QPainter &painter, const TRectF &Graph);
    void PaintLabels(QPainter &painter, const TRectF &Graph);

    TMapVectorLayer *FActiveLayout = nullptr;
    std::uint64_t FRefreshedEdits = 0; // the layer's edit version the points were computed from
    std::uint64_t FRefreshedVisibility = 0; // and its tracks' visibility version
};
