/*
 * Reduces a track's pixel points while they are added and once more when the result is asked for.
 * Start empties the points and sets the visible edges and tolerance. Add drops repeats and
 * collapses runs beyond a shared edge. Simplified runs an iterative Douglas-Peucker pass over what
 * is left and compacts the kept points in place.
 */
#include "TrackPolyline.h"

#include <cmath>

namespace {
// One bit per edge of the visible area. A point inside has none, so it always starts a new run.
enum : int { Left = 1, Right = 2, Above = 4, Below = 8 };

} // namespace

void TTrackPolyline::Start(const QRectF &Visible, double Tolerance)
{
    FPoints.clear();
    FTolerance = Tolerance;
    FLeft = static_cast<float>(Visible.left());
    FTop = static_cast<float>(Visible.top());
    FRight = static_cast<float>(Visible.right());
    FBottom = static_cast<float>(Visible.bottom());
    FRunCode = 0;
    FRunLength = 0;
}

int TTrackPolyline::OutCode(float X, float Y) const
{
    return (X < FLeft ? Left : 0) | (X > FRight ? Right : 0) | (Y < FTop ? Above : 0) | (Y > FBottom ? Below : 0);
}

void TTrackPolyline::Add(float X, float Y)
{
    // FRunLength is 0 right after Start, so a track's first point is never dropped, even if it
    // matches the previous track's last point.
    if (X == FLastX && Y == FLastY && FRunLength > 0)
        return; // the same pixel as the point before
    FLastX = X;
    FLastY = Y;
    const int code = OutCode(X, Y);
    // The run narrows to the edges it still shares. For example, Left|Above followed by Left gives
    // Left.
    if (FRunLength > 0 && (FRunCode & code) != 0) {
        // Still beyond a common edge: the run's last point moves on.
        FRunCode &= code;
        if (FRunLength >= 2) {
            FPoints.last() = QPointF(X, Y);
            return;
        }
        FPoints.append(QPointF(X, Y));
        FRunLength = 2;
        return;
    }
    // This point begins a new run, so the segment into it is kept.
    FPoints.append(QPointF(X, Y));
    FRunCode = code;
    FRunLength = 1;
}

const QPolygonF &TTrackPolyline::Simplified()
{
    if (FPoints.size() > 2)
        Simplify();
    return FPoints;
}

void TTrackPolyline::Simplify()
{
    const qsizetype n = FPoints.size();
    FKeep.assign(static_cast<std::size_t>(n), 0);
    FKeep.front() = FKeep.back() = 1;
    FSpans.clear();
    FSpans.emplace_back(0, n - 1);
    while (!FSpans.empty()) {
        const auto [first, last] = FSpans.back();
        FSpans.pop_back();
        // Starting at the tolerance squared means only a point farther than the tolerance can
        // split a span. If no point is, the span's inner points are dropped.
        double farthest = FTolerance * FTolerance;
        qsizetype index = -1;
        const QPointF *points = FPoints.constData();
        const QPointF a = points[first];
        const double dx = points[last].x() - a.x();
        const double dy = points[last].y() - a.y();
        const double length2 = dx * dx + dy * dy;
        // A zero-length chord gives t = 0, so each point is measured to the chord's first point.
        const double inverse = length2 > 0 ? 1 / length2 : 0;
        for (qsizetype i = first + 1; i < last; ++i) {
            const double rx = points[i].x() - a.x();
            const double ry = points[i].y() - a.y();
            double t = (rx * dx + ry * dy) * inverse;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            const double ex = t * dx - rx;
            const double ey = t * dy - ry;
            const double d = ex * ex + ey * ey;
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        if (index < 0)
            continue;
        FKeep[static_cast<std::size_t>(index)] = 1;
        FSpans.emplace_back(first, index);
        FSpans.emplace_back(index, last);
    }
    qsizetype kept = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (FKeep[static_cast<std::size_t>(i)])
            FPoints[kept++] = FPoints[i];
    FPoints.resize(kept);
}
