#pragma once

#include <QPolygonF>
#include <QRectF>

#include <utility>
#include <vector>

// The pixel polyline of one track, reduced to what can show: a point on the same pixel as
// the point before it adds nothing; a run of points that all lie beyond one edge of the
// visible area (widened by the pen) is kept as its first and last point, since every
// segment between them stays beyond that edge; and points that lie within a pixel of the
// line through their neighbours are left out (Douglas-Peucker; the whole-pixel positions
// already stair-step by half a pixel). The drawn picture is that of the whole polyline; a
// million-point track draws as some hundreds of vertices.
class TTrackPolyline {
public:
    // Visible is the control's rectangle widened by at least half the pen. Points left out
    // lie within Tolerance of the line drawn: one pixel of the view, which is as finely as
    // the points are placed, whatever the pixels they are given in.
    void Start(const QRectF &Visible, double Tolerance = 1.0);
    void Add(float X, float Y);
    // The reduced polyline; call once all points are added.
    const QPolygonF &Simplified();
    qsizetype Size() const { return FPoints.size(); }

private:
    int OutCode(float X, float Y) const;
    void Simplify();

    QPolygonF FPoints; // keeps its capacity from one track and paint to the next
    float FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
    double FTolerance = 1.0;
    int FRunCode = 0;   // edges that every point of the current run lies beyond
    int FRunLength = 0; // 0 while the polyline is empty
    float FLastX = 0, FLastY = 0;
    std::vector<char> FKeep;                       // scratch of the simplification, reused
    std::vector<std::pair<qsizetype, qsizetype>> FSpans;
};
