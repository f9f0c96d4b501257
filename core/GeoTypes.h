#pragma once

// Geographic values are kept in 32-bit floats, as the map records store them; the
// tile conversions take and return doubles.

struct TPointF {
    float X = 0; // longitude, degrees
    float Y = 0; // latitude, degrees
    friend bool operator==(const TPointF &, const TPointF &) = default;
};

// Read as west, north, east, south for geographic rectangles (Top > Bottom), and as
// left, top, right, bottom for pixel rectangles.
struct TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    friend bool operator==(const TRectF &, const TRectF &) = default;

    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
};

inline constexpr float NoExtentsValue = 61440.0f;
inline constexpr TRectF NoExtents{NoExtentsValue, NoExtentsValue, NoExtentsValue, NoExtentsValue};

// Consumers treat a single unset side as no extents at all.
constexpr bool IsNoExtents(const TRectF &r)
{
    return r.Left == NoExtentsValue || r.Top == NoExtentsValue || r.Right == NoExtentsValue
        || r.Bottom == NoExtentsValue;
}
