#pragma once

#include <QSize>

#include <cmath>

// The pixels of a picture that covers Logical at Ratio pixels per coordinate; a part
// pixel at the edge counts whole, so the picture never falls short of the control.
inline QSize DevicePixels(QSize Logical, qreal Ratio)
{
    return QSize(static_cast<int>(std::ceil(Logical.width() * Ratio - 1e-9)),
                 static_cast<int>(std::ceil(Logical.height() * Ratio - 1e-9)));
}
