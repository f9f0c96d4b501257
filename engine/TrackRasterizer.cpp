#include "TrackRasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {
// x / 255, rounded, for x up to 255 * 255.
inline unsigned Div255(unsigned x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Widens [lo, hi] by the chord of a disc of radius r centred at (cx, cy) on row y.
void AddDiscChord(double y, double cx, double cy, double r, double &lo, double &hi)
{
    const double dy = y - cy;
    if (std::fabs(dy) >= r)
        return;
    const double half = std::sqrt(r * r - dy * dy);
    lo = std::min(lo, cx - half);
    hi = std::max(hi, cx + half);
}
} // namespace

bool TTrackRasterizer::Supports(const QImage &Target)
{
    switch (Target.format()) {
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB32:
        return true;
    default:
        return false;
    }
}

void TTrackRasterizer::Draw(QImage &Target, const QPolygonF &Line, qreal Width, const QColor &Colour, qreal Opacity)
{
    if (Line.size() < 2 || !Supports(Target))
        return;
    FWidth = Target.width();
    FHeight = Target.height();
    const auto pixels = static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight);
    FBlocksPerRow = (FWidth + (1 << BlockShift) - 1) >> BlockShift;
    const std::size_t words = static_cast<std::size_t>(FHeight) * static_cast<std::size_t>((FBlocksPerRow + 63) / 64);
    if (FCoverage.size() != pixels || FRowBlocks.size() != words) {
        FCoverage.assign(pixels, 0);
        FRowBlocks.assign(words, 0);
    }
    // Pixels within half a pixel of the pen's edge are partly covered.
    const double radius = Width / 2 + 0.5;
    const int alpha = std::clamp(static_cast<int>(std::lround(Colour.alphaF() * Opacity * 255)), 0, 255);
    // Rows are shared out in two bands, the upper one drawn by the helper thread; each band
    // has its own rows of the picture, the coverage and the block marks.
    uchar *bits = Target.bits(); // detaches here, on the caller's thread, once
    const qsizetype stride = Target.bytesPerLine();
    const int middle = FHeight / 2;
    auto drawBand = [this, &Line, radius, alpha, bits, stride, rgb = Colour.rgb()](int begin, int end) {
        TBand band{begin, end, end, begin - 1};
        for (qsizetype i = 1; i < Line.size(); ++i)
            CoverSegment(band, Line[i - 1], Line[i], radius);
        Blend(band, bits, stride, rgb, alpha);
    };
    if (Line.size() > 8 && FHeight >= 64) {
        FHelper.Start([&drawBand, middle] { drawBand(0, middle); });
        drawBand(middle, FHeight);
        FHelper.Wait();
    } else {
        drawBand(0, FHeight);
    }
}

void TTrackRasterizer::CoverSegment(TBand &Band, const QPointF &A, const QPointF &B, double Radius)
{
    const int y0 = std::max(Band.Begin, static_cast<int>(std::floor(std::min(A.y(), B.y()) - Radius)));
    const int y1 = std::min(Band.End - 1, static_cast<int>(std::ceil(std::max(A.y(), B.y()) + Radius)));
    const double dx = B.x() - A.x();
    const double dy = B.y() - A.y();
    const double length = std::hypot(dx, dy);
    for (int y = y0; y <= y1; ++y) {
        const double yc = y + 0.5;
        // The row's chord through the capsule: the two end discs and the band between them.
        double lo = INFINITY, hi = -INFINITY;
        AddDiscChord(yc, A.x(), A.y(), Radius, lo, hi);
        AddDiscChord(yc, B.x(), B.y(), Radius, lo, hi);
        if (length > 0 && std::fabs(dy) > 1e-12) {
            // Band: |n.(p - A)| < Radius and 0 <= u.(p - A) <= length, for p on this row.
            const double ux = dx / length, uy = dy / length;
            const double ry = yc - A.y();
            // n = (-uy, ux): -uy (x - Ax) + ux ry in (-Radius, Radius)
            double bandLo = A.x() + (ux * ry - Radius) / uy;
            double bandHi = A.x() + (ux * ry + Radius) / uy;
            if (bandLo > bandHi)
                std::swap(bandLo, bandHi);
            if (std::fabs(ux) > 1e-12) {
                // ux (x - Ax) + uy ry in [0, length]
                double alongLo = A.x() + (0 - uy * ry) / ux;
                double alongHi = A.x() + (length - uy * ry) / ux;
                if (alongLo > alongHi)
                    std::swap(alongLo, alongHi);
                bandLo = std::max(bandLo, alongLo);
                bandHi = std::min(bandHi, alongHi);
            } else {
                const double along = uy * ry;
                if (along < 0 || along > length)
                    bandHi = bandLo - 1; // the row passes beyond an end: the discs cover it
            }
            if (bandLo <= bandHi) {
                lo = std::min(lo, bandLo);
                hi = std::max(hi, bandHi);
            }
        } else if (length > 0 && std::fabs(yc - A.y()) < Radius) {
            lo = std::min(lo, std::min(A.x(), B.x()));
            hi = std::max(hi, std::max(A.x(), B.x()));
        }
        if (lo <= hi)
            CoverRow(Band, y, lo, hi, A, B, Radius);
    }
}

void TTrackRasterizer::CoverRow(TBand &Band, int Y, double X0, double X1, const QPointF &A, const QPointF &B,
                                double Radius)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(X0 - 0.5)));
    const int x1 = std::min(FWidth - 1, static_cast<int>(std::ceil(X1 - 0.5)));
    if (x0 > x1)
        return;
    std::uint8_t *row = FCoverage.data() + static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth);
    const double dx = B.x() - A.x();
    const double dy = B.y() - A.y();
    const double length2 = dx * dx + dy * dy;
    const double inverse = length2 > 0 ? 1 / length2 : 0;
    const double ry = Y + 0.5 - A.y();
    const double inner = Radius > 1 ? (Radius - 1) * (Radius - 1) : 0; // fully covered within
    const double outer = Radius * Radius;
    for (int x = x0; x <= x1; ++x) {
        if (row[x] == 255)
            continue; // an earlier segment covers it already
        const double rx = x + 0.5 - A.x();
        const double t = std::clamp((rx * dx + ry * dy) * inverse, 0.0, 1.0);
        const double ex = t * dx - rx;
        const double ey = t * dy - ry;
        const double d2 = ex * ex + ey * ey;
        if (d2 >= outer)
            continue;
        // 1 inside, falling to 0 over the last pixel before the edge
        const std::uint8_t value =
            d2 <= inner ? 255 : static_cast<std::uint8_t>((Radius - std::sqrt(d2)) * 255 + 0.5);
        row[x] = std::max(row[x], value);
    }
    const int wordsPerRow = (FBlocksPerRow + 63) / 64;
    std::uint64_t *blocks = FRowBlocks.data() + static_cast<std::size_t>(Y) * static_cast<std::size_t>(wordsPerRow);
    for (int b = x0 >> BlockShift; b <= (x1 >> BlockShift); ++b)
        blocks[b >> 6] |= std::uint64_t{1} << (b & 63);
    Band.Top = std::min(Band.Top, Y);
    Band.Bottom = std::max(Band.Bottom, Y);
}

void TTrackRasterizer::Blend(const TBand &Band, uchar *Bits, qsizetype Stride, QRgb Colour, int Alpha)
{
    const unsigned red = qRed(Colour), green = qGreen(Colour), blue = qBlue(Colour);
    const int wordsPerRow = (FBlocksPerRow + 63) / 64;
    for (int y = Band.Top; y <= Band.Bottom; ++y) {
        std::uint64_t *blocks = FRowBlocks.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow);
        std::uint8_t *coverage = FCoverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth);
        QRgb *pixels = nullptr;
        for (int w = 0; w < wordsPerRow; ++w) {
            for (std::uint64_t bits = blocks[w]; bits != 0; bits &= bits - 1) {
                const int block = w * 64 + std::countr_zero(bits);
                const int begin = block << BlockShift;
                const int end = std::min(FWidth, begin + (1 << BlockShift));
                if (!pixels)
                    pixels = reinterpret_cast<QRgb *>(Bits + y * Stride);
                for (int x = begin; x < end; ++x) {
                    const unsigned c = coverage[x];
                    if (c == 0)
                        continue;
                    coverage[x] = 0;
                    const unsigned a = Div255(c * static_cast<unsigned>(Alpha));
                    const unsigned keep = 255 - a;
                    const QRgb d = pixels[x];
                    // Premultiplied "source over" with an opaque colour scaled by a.
                    const unsigned outA = a + Div255(qAlpha(d) * keep);
                    const unsigned outR = Div255(red * a + qRed(d) * keep);
                    const unsigned outG = Div255(green * a + qGreen(d) * keep);
                    const unsigned outB = Div255(blue * a + qBlue(d) * keep);
                    pixels[x] = qRgba(static_cast<int>(outR), static_cast<int>(outG), static_cast<int>(outB),
                                      static_cast<int>(outA));
                }
            }
            blocks[w] = 0;
        }
    }
}
