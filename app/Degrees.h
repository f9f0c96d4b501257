#pragma once

#include <QString>

// Four decimals, written as short as they go with ".": 48.5493, 48.55.
QString RoundedDegrees(float Value);
