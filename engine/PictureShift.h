#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

// How a kept picture of the view follows a pan: its pixels move by whole pixels of the
// view, and only what that cannot give is painted anew — the strips the move uncovers,
// and bands along the edges as deep as the marks drawn around points reach (a marker's
// label, a handle), since a point crossing an edge shows or hides its whole mark.
struct TPictureShift {
    QPoint Step;                // coordinates of the view the picture moves by
    bool Exact = true;          // the move is the view's own, not rounded to whole pixels
    std::vector<QRect> Repaint; // in the picture's pixels, each starting on whole coordinates
};

// Offset: where the picture's first painted origin lies in the view now, in coordinates
// of the view; Moved: how far the picture has been moved since it was painted. Logical
// and Pixels are the view's size in coordinates and the picture's in pixels at Ratio
// pixels per coordinate. Reach: how far marks drawn around every point reach (edge bands
// that deep are painted anew); Areas: what else must be painted anew, in coordinates of
// the view. No plan (paint it all anew) when a move by whole coordinates cannot be a move
// by whole pixels at that ratio, or when much would be painted anew anyway.
std::optional<TPictureShift> PlanPictureShift(QPointF Offset, QPoint Moved, QSize Logical, QSize Pixels, qreal Ratio,
                                              qreal Reach, const std::vector<QRectF> &Areas = {});

// Moves Picture's pixels by Step; what is uncovered keeps its old contents.
void ShiftPixels(QImage &Picture, QPoint Step);
