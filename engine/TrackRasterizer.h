#pragma once

#include <QColor>
#include <QImage>
#include <QPolygonF>

#include "BandWorker.h"

#include <cstdint>
#include <vector>

// Draws wide, half-transparent, antialiased polylines with round caps and joins straight
// into a 32-bit picture. A stroked path of thousands of vertices is slow to rasterise in
// general; here each pixel near the line gets its coverage from its distance to the
// nearest segment, the union of the segments' capsules is kept at its maximum (so where a
// track crosses itself it is no darker), and only covered pixels are blended. The cost
// follows the length of the line, not its vertex count or the picture's size.
class TTrackRasterizer {
public:
    // Whether pictures of this format can be drawn on directly.
    static bool Supports(const QImage &Target);

    // The second thread, also lent to painters that prepare tracks in two halves.
    TBandWorker &Helper() { return FHelper; }

    // Draws Line with pen width Width in Colour at Opacity onto Target.
    void Draw(QImage &Target, const QPolygonF &Line, qreal Width, const QColor &Colour, qreal Opacity);

private:
    // Rows Begin .. End - 1 of the picture, and those of them that got coverage.
    struct TBand {
        int Begin;
        int End;
        int Top;
        int Bottom;
    };

    void CoverSegment(TBand &Band, const QPointF &A, const QPointF &B, double Radius);
    void CoverRow(TBand &Band, int Y, double X0, double X1, const QPointF &A, const QPointF &B, double Radius);
    void Blend(const TBand &Band, uchar *Bits, qsizetype Stride, QRgb Colour, int Alpha);

    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FCoverage; // one byte a pixel, zero outside the line
    // Which 16-pixel blocks of each row hold coverage, so blending skips the empty stretches
    // between the places a track crosses a row.
    static constexpr int BlockShift = 4;
    int FBlocksPerRow = 0;
    std::vector<std::uint64_t> FRowBlocks;
    TBandWorker FHelper;
};
