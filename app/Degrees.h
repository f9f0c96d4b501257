#pragma once

#include "GeoTypes.h"
#include "PositionFormat.h"

#include <QString>

// Four decimals, written as short as they go with ".": 48.5493, 48.55.
QString RoundedDegrees(float Value);

// A map position in the form the settings choose (Display/PositionFormat): the status
// bar's two labels, and the text the map menu copies. The decimal form is today's exact
// "<lat> <lon>".
TPositionText PositionText(TPointF Position);
