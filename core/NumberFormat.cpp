/*
 * Formats a double in the general format with up to 15 significant digits, then rewrites any
 * exponent with an uppercase E, no plus sign and no leading zeros.
 */
#include "NumberFormat.h"

QString FormatGeneral(double value)
{
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    // C's "1e-05" becomes "1E-5", "1e+20" becomes "1E20".
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    if (negative || exponent.startsWith(QLatin1Char('+')))
        exponent.remove(0, 1);
    // At least one digit is kept: "1e-05" leaves "05" after the sign and ends as "1E-5".
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
}
