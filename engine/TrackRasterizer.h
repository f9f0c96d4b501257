#pragma once

#include <QColor>
#include <QImage>
#include <QPolygonF>

#include "BandWorker.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

class QPainter;

// Draws wide, half-transparent, antialiased polylines with round caps and joins straight
// into a 32-bit picture. A stroked path of thousands of vertices is slow to rasterise in
// general; here each pixel near the line gets its coverage from its distance to the
// nearest segment, the union of the segments' capsules is kept at its maximum (so where a
// track crosses itself it is no darker), and only covered pixels are blended. The cost
// follows the length of the line, not its vertex count or the picture's size.
//
// Lines wait in a queue until Flush, so that a paint of many layers hands the helper
// thread its share of all their lines at once instead of once per line.
//
// Positions and widths are in the picture's own pixels. A picture made for a scaled
// screen has more of them than the painter's coordinates: callers multiply by
// DeviceScale, so the line is drawn as sharp as the screen can show it.
class TTrackRasterizer {
public:
    // Whether pictures of this format can be drawn on directly.
    static bool Supports(const QImage &Target);
    // The picture the painter draws on when lines can go straight into it (no transform
    // besides the picture's own pixel ratio, no clipping, a supported format), else null.
    static QImage *DirectTarget(QPainter &Painter);
    // Pixels of Target per painter coordinate.
    static qreal DeviceScale(const QImage &Target) { return Target.devicePixelRatio(); }

    // The second thread, also lent to painters that prepare tracks on two threads.
    TBandWorker &Helper() { return FHelper; }

    // Queues Line with pen width Width in Colour at Opacity. Line is not copied: it must
    // stay unchanged until the next Flush.
    void Queue(const QPolygonF &Line, qreal Width, const QColor &Colour, qreal Opacity);
    // Draws the queued lines in queue order onto Target and empties the queue. Anything
    // else that paints over the lines must wait until this has run.
    void Flush(QImage &Target);
    bool HasQueued() const { return !FQueue.empty(); }

    // Draws Line at once, after whatever was queued before it.
    void Draw(QImage &Target, const QPolygonF &Line, qreal Width, const QColor &Colour, qreal Opacity);

private:
    struct TLine {
        const QPolygonF *Points;
        double Radius; // half the pen plus the half pixel over which the edge fades
        QRgb Colour;
        int Alpha;
    };

    // Premultiplied "source over" of a line's colour at every coverage value: the scaled
    // colour, and what remains of the picture beneath.
    struct TBlendTable {
        std::array<QRgb, 256> Source;
        std::array<std::uint8_t, 256> Keep;
    };

    // The segment from point Segment to point Segment + 1 of queued line Line.
    struct TSegmentRef {
        std::uint32_t Line;
        std::uint32_t Segment;
    };

    // One thread's coverage of the rows of one strip: one byte a pixel, zero outside the
    // line, and which 16-pixel blocks of each row hold coverage, so blending skips the
    // empty stretches between the places a track crosses a row.
    struct TScratch {
        std::vector<std::uint8_t> Coverage;
        std::vector<std::uint64_t> Blocks;
    };

    // Rows Begin .. End - 1 of the picture, those of them that got coverage, and where
    // their coverage is kept.
    struct TStrip {
        int Begin;
        int End;
        int Top;
        int Bottom;
        std::uint8_t *Coverage;
        std::uint64_t *Blocks;
    };

    void SortSegmentsIntoStrips(int Strips);
    void DrawStrips(TScratch &Scratch, std::atomic<int> &Next, uchar *Bits, qsizetype Stride);
    void DrawStrip(int Strip, TScratch &Scratch, uchar *Bits, qsizetype Stride);
    void CoverSegment(TStrip &Strip, const QPointF &A, const QPointF &B, double Radius) const;
    struct TCapsule;
    // Covers the pixels of row Y whose centres lie in the capsule's chord OuterLo .. OuterHi.
    void CoverRow(TStrip &Strip, int Y, double OuterLo, double OuterHi, const TCapsule &Capsule, double Radius) const;
    void Blend(TStrip &Strip, uchar *Bits, qsizetype Stride, const TBlendTable &Table) const;

    // The picture is drawn in strips of rows small enough to stay in the processor's cache
    // while every queued line is drawn into them; a line at a time over the whole picture
    // would fetch it from memory again for each line.
    static constexpr int StripShift = 5;
    static constexpr int StripRows = 1 << StripShift;
    static constexpr int BlockShift = 4;

    int FWidth = 0;
    int FHeight = 0;
    int FWordsPerRow = 0;
    std::vector<TLine> FQueue;
    // One for each colour and opacity of the queued lines, and each line's table, made by
    // Flush: a layer of millions of ways has millions of lines but a few colours.
    std::vector<TBlendTable> FTables;
    std::vector<std::uint32_t> FLineTables;
    // The segments that reach each strip, strip by strip in queue order:
    // FStripSegments[FStripStart[s] .. FStripStart[s + 1] - 1] for strip s.
    std::vector<std::uint32_t> FStripStart;
    std::vector<TSegmentRef> FStripSegments;
    TScratch FScratch[2]; // one for each thread
    TBandWorker FHelper;
};
