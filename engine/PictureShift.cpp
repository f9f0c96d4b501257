#include "PictureShift.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The fewest coordinates that make whole pixels at Ratio: 1 for whole ratios, 2 for 1.5,
// 4 for 1.25. None for ratios that no small step fits.
int CoordinateGrid(qreal Ratio)
{
    for (int grid = 1; grid <= 8; ++grid) {
        const qreal pixels = grid * Ratio;
        if (std::abs(pixels - std::round(pixels)) < 1e-6)
            return grid;
    }
    return 0;
}

// Beyond this many areas painting it all anew is as quick.
constexpr std::size_t MaxAreas = 32;

int RoundToGrid(double Value, int Grid) { return static_cast<int>(std::lround(Value / Grid)) * Grid; }

// The band of Depth coordinates along the low or high edge of an axis of Logical
// coordinates and Pixels pixels, as a pixel range that starts on a whole coordinate.
std::pair<int, int> EdgeBand(bool High, int Depth, int Logical, int Pixels, qreal Ratio, int Grid)
{
    if (!High)
        return {0, std::min(Pixels, static_cast<int>(std::ceil(Depth * Ratio - 1e-9)))};
    const int start = std::max(0, (Logical - Depth) / Grid * Grid);
    return {std::min(Pixels, static_cast<int>(std::lround(start * Ratio))), Pixels};
}
} // namespace

std::optional<TPictureShift> PlanPictureShift(QPointF Offset, QPoint Moved, QSize Logical, QSize Pixels, qreal Ratio,
                                              qreal Reach, const std::vector<QRectF> &Areas)
{
    const int grid = CoordinateGrid(Ratio);
    if (grid == 0 || Logical.isEmpty() || Pixels.isEmpty())
        return std::nullopt;
    if (!(std::abs(Offset.x()) < 1e6 && std::abs(Offset.y()) < 1e6))
        return std::nullopt;
    TPictureShift plan;
    const QPoint total(RoundToGrid(Offset.x(), grid), RoundToGrid(Offset.y(), grid));
    plan.Step = total - Moved;
    // A view moved by whole pixels still carries the rounding of its single-precision
    // centre: a few hundredths of a pixel.
    plan.Exact = std::abs(Offset.x() - total.x()) < 0.05 && std::abs(Offset.y() - total.y()) < 0.05;

    if (Areas.size() > MaxAreas)
        return std::nullopt;
    const int reach = static_cast<int>(std::ceil(Reach)) + (Reach > 0 ? 2 : 0);
    // Content moving right uncovers the left edge, and so on.
    const int depths[4] = {std::max(plan.Step.x(), 0) + reach, std::max(-plan.Step.x(), 0) + reach,
                           std::max(plan.Step.y(), 0) + reach, std::max(-plan.Step.y(), 0) + reach};
    qint64 painted = 0;
    for (int edge = 0; edge < 4; ++edge) {
        if (depths[edge] <= 0)
            continue;
        const bool vertical = edge < 2; // a band down the left or right edge
        const bool high = edge % 2 == 1;
        const auto [from, to] = vertical
                                    ? EdgeBand(high, depths[edge], Logical.width(), Pixels.width(), Ratio, grid)
                                    : EdgeBand(high, depths[edge], Logical.height(), Pixels.height(), Ratio, grid);
        if (to <= from)
            continue;
        const QRect band = vertical ? QRect(from, 0, to - from, Pixels.height())
                                    : QRect(0, from, Pixels.width(), to - from);
        painted += static_cast<qint64>(band.width()) * band.height();
        plan.Repaint.push_back(band);
    }
    for (const QRectF &area : Areas) {
        const QRectF inView = area.intersected(QRectF(QPointF(0, 0), QSizeF(Logical)));
        if (inView.isEmpty())
            continue;
        const int left = static_cast<int>(std::floor(inView.left() / grid)) * grid;
        const int top = static_cast<int>(std::floor(inView.top() / grid)) * grid;
        const QRect pixels = QRect(QPoint(static_cast<int>(std::lround(left * Ratio)),
                                          static_cast<int>(std::lround(top * Ratio))),
                                   QPoint(static_cast<int>(std::ceil(inView.right() * Ratio)) - 1,
                                          static_cast<int>(std::ceil(inView.bottom() * Ratio)) - 1))
                                 .intersected(QRect(QPoint(0, 0), Pixels));
        if (pixels.isEmpty())
            continue;
        painted += static_cast<qint64>(pixels.width()) * pixels.height();
        plan.Repaint.push_back(pixels);
    }
    if (painted * 2 > static_cast<qint64>(Pixels.width()) * Pixels.height())
        return std::nullopt;
    return plan;
}

void ShiftPixels(QImage &Picture, QPoint Step)
{
    const int width = Picture.width();
    const int height = Picture.height();
    if (Step.isNull() || std::abs(Step.x()) >= width || std::abs(Step.y()) >= height)
        return;
    const int bytesPerPixel = Picture.depth() / 8;
    const qsizetype stride = Picture.bytesPerLine();
    uchar *bits = Picture.bits();
    const std::size_t rowBytes = static_cast<std::size_t>(width - std::abs(Step.x())) * bytesPerPixel;
    const qsizetype into = Step.x() > 0 ? static_cast<qsizetype>(Step.x()) * bytesPerPixel : 0;
    const qsizetype from = Step.x() < 0 ? static_cast<qsizetype>(-Step.x()) * bytesPerPixel : 0;
    auto moveRow = [&](int y) {
        std::memmove(bits + y * stride + into, bits + (y - Step.y()) * stride + from, rowBytes);
    };
    // Rows are read before they are written over.
    if (Step.y() > 0)
        for (int y = height - 1; y >= Step.y(); --y)
            moveRow(y);
    else
        for (int y = 0; y < height + Step.y(); ++y)
            moveRow(y);
}
