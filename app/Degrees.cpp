/*
 * Turns map coordinates into text, widening floats to double for the shared formatters.
 */
#include "Degrees.h"

#include "LoadConfig.h"

QString RoundedDegrees(float Value) { return DecimalDegreesText(static_cast<double>(Value)); }

TPositionText PositionText(TPointF Position)
{
    return FormatPosition(AppConfig().PositionStyle, static_cast<double>(Position.Y), static_cast<double>(Position.X));
}
