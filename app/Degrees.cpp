#include "Degrees.h"

#include <QLocale>

#include <cmath>

QString RoundedDegrees(float Value)
{
    const double rounded = std::round(static_cast<double>(Value) * 10000.0) / 10000.0;
    return QString::number(rounded, 'g', QLocale::FloatingPointShortest);
}
