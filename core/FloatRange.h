#pragma once

#include <cfloat>
#include <cmath>
#include <optional>

// The map records hold 32-bit floats, but files and servers write doubles. A finite double
// beyond the float range (1e300) would become infinite in the narrowing, and an infinite
// coordinate sends the view nowhere: such a value, like a NaN or an infinity, gives nothing.
inline std::optional<float> NarrowToFloat(double Value)
{
    if (!(std::fabs(Value) <= static_cast<double>(FLT_MAX)))
        return std::nullopt;
    return static_cast<float>(Value);
}

inline float NarrowToFloatOr(double Value, float Fallback)
{
    return NarrowToFloat(Value).value_or(Fallback);
}
