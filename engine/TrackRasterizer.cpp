#include "TrackRasterizer.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {
// x / 255, rounded, for x up to 255 * 255.
inline unsigned Div255(unsigned x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// All four channels of a premultiplied pixel times a / 255, two channels per multiply.
inline QRgb ScalePixel(QRgb x, unsigned a)
{
    unsigned t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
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

// What every row of a segment's capsule needs, worked out once for the segment.
struct TTrackRasterizer::TCapsule {
    TCapsule(const QPointF &A, const QPointF &B)
        : Ax(A.x()), Ay(A.y()), Bx(B.x()), By(B.y()), Dx(Bx - Ax), Dy(By - Ay)
    {
        const double dx = Dx;
        const double dy = Dy;
        const double length2 = dx * dx + dy * dy;
        InverseLength2 = length2 > 0 ? 1 / length2 : 0;
        Length = std::sqrt(length2);
        Slanted = Length > 0 && std::fabs(dy) > 1e-12;
        if (Slanted) {
            Ux = dx / Length;
            Uy = dy / Length;
            InverseUy = 1 / Uy;
            Steep = std::fabs(Ux) <= 1e-12;
            InverseUx = Steep ? 0 : 1 / Ux;
        }
    }

    // The chord of the row at height Yc through the capsule of radius R: the two end discs
    // and the band between them. The capsule is convex, so the chord is one interval; it is
    // empty (Lo > Hi) where the row misses the capsule.
    void Chord(double Yc, double R, double &Lo, double &Hi) const
    {
        Lo = INFINITY;
        Hi = -INFINITY;
        AddDiscChord(Yc, Ax, Ay, R, Lo, Hi);
        AddDiscChord(Yc, Bx, By, R, Lo, Hi);
        if (Slanted) {
            // Band: |n.(p - A)| < R and 0 <= u.(p - A) <= length, for p on this row, with
            // n = (-uy, ux): -uy (x - Ax) + ux ry in (-R, R).
            const double ry = Yc - Ay;
            const double centre = Ax + Ux * ry * InverseUy;
            const double half = R * std::fabs(InverseUy);
            double bandLo = centre - half;
            double bandHi = centre + half;
            if (!Steep) {
                // ux (x - Ax) + uy ry in [0, length]
                double alongLo = Ax - Uy * ry * InverseUx;
                double alongHi = Ax + (Length - Uy * ry) * InverseUx;
                if (alongLo > alongHi)
                    std::swap(alongLo, alongHi);
                bandLo = std::max(bandLo, alongLo);
                bandHi = std::min(bandHi, alongHi);
            } else {
                const double along = Uy * ry;
                if (along < 0 || along > Length)
                    bandHi = bandLo - 1; // the row passes beyond an end: the discs cover it
            }
            if (bandLo <= bandHi) {
                Lo = std::min(Lo, bandLo);
                Hi = std::max(Hi, bandHi);
            }
        } else if (Length > 0 && std::fabs(Yc - Ay) < R) {
            Lo = std::min(Lo, std::min(Ax, Bx));
            Hi = std::max(Hi, std::max(Ax, Bx));
        }
    }

    double Ax, Ay, Bx, By;
    double Dx, Dy;
    double InverseLength2 = 0;
    double Length = 0;
    double Ux = 0, Uy = 0, InverseUx = 0, InverseUy = 0;
    bool Slanted = false;
    bool Steep = false;
};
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

QImage *TTrackRasterizer::DirectTarget(QPainter &Painter)
{
    auto *picture = dynamic_cast<QImage *>(Painter.device());
    if (!picture || !Supports(*picture) || Painter.hasClipping())
        return nullptr;
    // A picture with a pixel ratio scales every painter coordinate by it; any other
    // transform (the world's, a window or a viewport) would move what is drawn directly.
    const qreal scale = DeviceScale(*picture);
    if (Painter.deviceTransform() != QTransform::fromScale(scale, scale))
        return nullptr;
    return picture;
}

void TTrackRasterizer::Queue(const QPolygonF &Line, qreal Width, const QColor &Colour, qreal Opacity)
{
    if (Line.size() < 2)
        return;
    const int alpha = std::clamp(static_cast<int>(std::lround(Colour.alphaF() * Opacity * 255)), 0, 255);
    // Pixels within half a pixel of the pen's edge are partly covered.
    FQueue.push_back(TLine{&Line, Width / 2 + 0.5, Colour.rgb(), alpha});
}

void TTrackRasterizer::Draw(QImage &Target, const QPolygonF &Line, qreal Width, const QColor &Colour, qreal Opacity)
{
    Queue(Line, Width, Colour, Opacity);
    Flush(Target);
}

void TTrackRasterizer::Flush(QImage &Target)
{
    if (FQueue.empty())
        return;
    if (!Supports(Target) || Target.width() <= 0 || Target.height() <= 0) {
        FQueue.clear();
        return;
    }
    FWidth = Target.width();
    FHeight = Target.height();
    FWordsPerRow = (((FWidth + (1 << BlockShift) - 1) >> BlockShift) + 63) / 64;
    const int strips = (FHeight + StripRows - 1) >> StripShift;
    SortSegmentsIntoStrips(strips);
    // An opaque colour scaled by a = coverage * alpha.
    FTables.clear();
    FLineTables.resize(FQueue.size());
    std::unordered_map<std::uint64_t, std::uint32_t> tableOf;
    for (std::size_t i = 0; i < FQueue.size(); ++i) {
        const QRgb opaque = FQueue[i].Colour | 0xff000000u;
        const std::uint64_t key = (std::uint64_t{opaque} << 32) | static_cast<std::uint32_t>(FQueue[i].Alpha);
        const auto [found, added] = tableOf.try_emplace(key, static_cast<std::uint32_t>(FTables.size()));
        FLineTables[i] = found->second;
        if (!added)
            continue;
        TBlendTable &table = FTables.emplace_back();
        for (unsigned c = 0; c < 256; ++c) {
            const unsigned a = Div255(c * static_cast<unsigned>(FQueue[i].Alpha));
            table.Source[c] = ScalePixel(opaque, a);
            table.Keep[c] = static_cast<std::uint8_t>(255 - a);
        }
    }
    for (TScratch &scratch : FScratch) {
        const auto coverage = static_cast<std::size_t>(StripRows) * static_cast<std::size_t>(FWidth);
        const auto blocks = static_cast<std::size_t>(StripRows) * static_cast<std::size_t>(FWordsPerRow);
        if (scratch.Coverage.size() != coverage || scratch.Blocks.size() != blocks) {
            scratch.Coverage.assign(coverage, 0);
            scratch.Blocks.assign(blocks, 0);
        }
    }
    // The strips are shared out between this thread and the helper, each taking the next
    // one not yet taken; each strip has its own rows of the picture.
    uchar *bits = Target.bits(); // detaches here, on the caller's thread, once
    const qsizetype stride = Target.bytesPerLine();
    std::atomic<int> next{0};
    if (FStripSegments.size() > 8 && strips >= 2) {
        FHelper.Start([this, &next, bits, stride] { DrawStrips(FScratch[1], next, bits, stride); });
        DrawStrips(FScratch[0], next, bits, stride);
        FHelper.Wait();
    } else {
        DrawStrips(FScratch[0], next, bits, stride);
    }
    FQueue.clear();
}

void TTrackRasterizer::SortSegmentsIntoStrips(int Strips)
{
    // Two passes, counting and then placing, so that the lists need no allocation once
    // they have grown to a paint's size.
    FStripStart.assign(static_cast<std::size_t>(Strips) + 1, 0);
    auto forEachSegment = [this](auto &&visit) {
        for (std::size_t line = 0; line < FQueue.size(); ++line) {
            const QPolygonF &points = *FQueue[line].Points;
            const double radius = FQueue[line].Radius;
            for (qsizetype i = 1; i < points.size(); ++i) {
                const double top = std::floor(std::min(points[i - 1].y(), points[i].y()) - radius);
                const double bottom = std::ceil(std::max(points[i - 1].y(), points[i].y()) + radius);
                if (!(bottom >= 0 && top < FHeight))
                    continue; // wholly above or below the picture
                const int first = static_cast<int>(std::max(top, 0.0)) >> StripShift;
                const int last = static_cast<int>(std::min(bottom, FHeight - 1.0)) >> StripShift;
                for (int strip = first; strip <= last; ++strip)
                    visit(strip, static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(i - 1));
            }
        }
    };
    forEachSegment([this](int strip, std::uint32_t, std::uint32_t) { ++FStripStart[static_cast<std::size_t>(strip) + 1]; });
    for (std::size_t s = 1; s < FStripStart.size(); ++s)
        FStripStart[s] += FStripStart[s - 1];
    FStripSegments.resize(FStripStart.back());
    // Placed from each strip's start onwards; the starts move along and are restored after.
    forEachSegment([this](int strip, std::uint32_t line, std::uint32_t segment) {
        FStripSegments[FStripStart[static_cast<std::size_t>(strip)]++] = TSegmentRef{line, segment};
    });
    for (std::size_t s = FStripStart.size() - 1; s > 0; --s)
        FStripStart[s] = FStripStart[s - 1];
    FStripStart[0] = 0;
}

void TTrackRasterizer::DrawStrips(TScratch &Scratch, std::atomic<int> &Next, uchar *Bits, qsizetype Stride)
{
    const int strips = static_cast<int>(FStripStart.size()) - 1;
    for (int strip = Next++; strip < strips; strip = Next++)
        DrawStrip(strip, Scratch, Bits, Stride);
}

void TTrackRasterizer::DrawStrip(int Strip, TScratch &Scratch, uchar *Bits, qsizetype Stride)
{
    const int begin = Strip << StripShift;
    TStrip strip{begin, std::min(FHeight, begin + StripRows), 0, -1, Scratch.Coverage.data(), Scratch.Blocks.data()};
    strip.Top = strip.End;
    strip.Bottom = strip.Begin - 1;
    const std::uint32_t from = FStripStart[static_cast<std::size_t>(Strip)];
    const std::uint32_t to = FStripStart[static_cast<std::size_t>(Strip) + 1];
    // Each line is covered whole and blended before the next, so lines lie over one another
    // in queue order while a line's own crossings are no darker.
    for (std::uint32_t k = from; k < to;) {
        const std::uint32_t line = FStripSegments[k].Line;
        const TLine &drawn = FQueue[line];
        const QPolygonF &points = *drawn.Points;
        for (; k < to && FStripSegments[k].Line == line; ++k) {
            const qsizetype i = FStripSegments[k].Segment;
            CoverSegment(strip, points[i], points[i + 1], drawn.Radius);
        }
        Blend(strip, Bits, Stride, FTables[FLineTables[line]]);
    }
}

void TTrackRasterizer::CoverSegment(TStrip &Strip, const QPointF &A, const QPointF &B, double Radius) const
{
    const double top = std::max(static_cast<double>(Strip.Begin), std::floor(std::min(A.y(), B.y()) - Radius));
    const double bottom = std::min(Strip.End - 1.0, std::ceil(std::max(A.y(), B.y()) + Radius));
    if (!(top <= bottom))
        return;
    const TCapsule capsule(A, B);
    for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y) {
        double lo = 0, hi = 0;
        capsule.Chord(y + 0.5, Radius, lo, hi);
        if (lo <= hi)
            CoverRow(Strip, y, lo, hi, capsule, Radius);
    }
}

void TTrackRasterizer::CoverRow(TStrip &Strip, int Y, double OuterLo, double OuterHi, const TCapsule &Capsule,
                                double Radius) const
{
    const double left = std::max(0.0, std::floor(OuterLo - 0.5));
    const double right = std::min(FWidth - 1.0, std::ceil(OuterHi - 0.5));
    if (!(left <= right))
        return;
    const int x0 = static_cast<int>(left);
    const int x1 = static_cast<int>(right);
    const auto rowIndex = static_cast<std::size_t>(Y - Strip.Begin);
    std::uint8_t *row = Strip.Coverage + rowIndex * static_cast<std::size_t>(FWidth);
    // The short segments of a winding track overlap: often the line's earlier segments
    // have covered this row of the segment whole already, and its blocks are marked.
    if (std::all_of(row + x0, row + x1 + 1, [](std::uint8_t c) { return c == 255; }))
        return;
    const double dx = Capsule.Dx;
    const double dy = Capsule.Dy;
    const double inverse = Capsule.InverseLength2;
    const double ry = Y + 0.5 - Capsule.Ay;
    const double inner = Radius > 1 ? (Radius - 1) * (Radius - 1) : 0;
    const double outer = Radius * Radius;
    auto shade = [&](int from, int to) {
        for (int x = from; x <= to; ++x) {
            if (row[x] == 255)
                continue; // an earlier segment covers it already
            const double rx = x + 0.5 - Capsule.Ax;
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
    };
    // Within a pixel of the edge the coverage needs each pixel's distance; further in it is
    // whole, and the row's chord through the narrower capsule says where.
    double innerLo = INFINITY, innerHi = -INFINITY;
    if (Radius > 1)
        Capsule.Chord(Y + 0.5, Radius - 1, innerLo, innerHi);
    const double innerLeft = std::max(left, std::ceil(innerLo - 0.5));
    const double innerRight = std::min(right, std::floor(innerHi - 0.5));
    if (innerLeft <= innerRight) {
        const int i0 = static_cast<int>(innerLeft);
        const int i1 = static_cast<int>(innerRight);
        shade(x0, i0 - 1);
        std::memset(row + i0, 255, static_cast<std::size_t>(i1 - i0 + 1));
        shade(i1 + 1, x1);
    } else {
        shade(x0, x1);
    }
    std::uint64_t *blocks = Strip.Blocks + rowIndex * static_cast<std::size_t>(FWordsPerRow);
    for (int b = x0 >> BlockShift; b <= (x1 >> BlockShift); ++b)
        blocks[b >> 6] |= std::uint64_t{1} << (b & 63);
    Strip.Top = std::min(Strip.Top, Y);
    Strip.Bottom = std::max(Strip.Bottom, Y);
}

void TTrackRasterizer::Blend(TStrip &Strip, uchar *Bits, qsizetype Stride, const TBlendTable &Table) const
{
    const std::array<QRgb, 256> &source = Table.Source;
    const std::array<std::uint8_t, 256> &keep = Table.Keep;
    for (int y = Strip.Top; y <= Strip.Bottom; ++y) {
        const auto rowIndex = static_cast<std::size_t>(y - Strip.Begin);
        std::uint64_t *blocks = Strip.Blocks + rowIndex * static_cast<std::size_t>(FWordsPerRow);
        std::uint8_t *coverage = Strip.Coverage + rowIndex * static_cast<std::size_t>(FWidth);
        auto *pixels = reinterpret_cast<QRgb *>(Bits + y * Stride);
        for (int w = 0; w < FWordsPerRow; ++w) {
            for (std::uint64_t bits = blocks[w]; bits != 0; bits &= bits - 1) {
                const int block = w * 64 + std::countr_zero(bits);
                const int begin = block << BlockShift;
                const int end = std::min(FWidth, begin + (1 << BlockShift));
                // Uncovered pixels come out unchanged (scaled by 255, plus nothing), which
                // costs less than a branch that the edges of a line make unpredictable.
                for (int x = begin; x < end; ++x) {
                    const unsigned c = coverage[x];
                    pixels[x] = source[c] + ScalePixel(pixels[x], keep[c]);
                }
                std::memset(coverage + begin, 0, static_cast<std::size_t>(end - begin));
            }
            blocks[w] = 0;
        }
    }
    Strip.Top = Strip.End;
    Strip.Bottom = Strip.Begin - 1;
}
