/*
 * Turns a latitude/longitude pair into the text of a chosen style, and maps a style to and from
 * its settings string. FormatPosition picks the form by the style's system. The UTM and MGRS forms
 * go through ToUtm, and the projected one through a TCrsTransform built for the style's EPSG code
 * on each call. Any failure on those paths falls through to the decimal form.
 */
#include "PositionFormat.h"

#include "CrsTransform.h"
#include "KxError.h"
#include "Mgrs.h"
#include "Utm.h"

#include <QLocale>

#include <cmath>

TPositionStyle TPositionStyle::FromSetting(const QString &Value)
{
    // Trimming and upper-casing let " epsg:5514 " read as EPSG 5514; a code that is not a positive
    // integer falls back to the default Degrees style.
    const QString value = Value.trimmed().toUpper();
    if (value == QLatin1String("DMS"))
        return {TPositionSystem::Dms, 0};
    if (value == QLatin1String("UTM"))
        return {TPositionSystem::Utm, 0};
    if (value == QLatin1String("MGRS"))
        return {TPositionSystem::Mgrs, 0};
    if (value.startsWith(QLatin1String("EPSG:"))) {
        bool ok = false;
        const int code = value.mid(5).toInt(&ok);
        if (ok && code > 0)
            return {TPositionSystem::Projected, code};
    }
    return {};
}

QString TPositionStyle::Setting() const
{
    switch (System) {
    case TPositionSystem::Dms: return QStringLiteral("DMS");
    case TPositionSystem::Utm: return QStringLiteral("UTM");
    case TPositionSystem::Mgrs: return QStringLiteral("MGRS");
    case TPositionSystem::Projected: return QStringLiteral("EPSG:%1").arg(Epsg);
    case TPositionSystem::Degrees: break;
    }
    return QStringLiteral("Degrees");
}

QString DecimalDegreesText(double Value)
{
    // Rounding first keeps the shortest form at four decimals: 48.54934 becomes 48.5493, and 48.55
    // stays "48.55" rather than gaining zeros.
    const double rounded = std::round(Value * 10000.0) / 10000.0;
    return QString::number(rounded, 'g', QLocale::FloatingPointShortest);
}

QString DmsText(double Value, bool Latitude)
{
    // Tenths of a second (about 3 m) are counted whole, so 59.96" carries into the minute.
    const long long tenths = std::llround(std::fabs(Value) * 36000.0);
    // For 48.1486°: 1733349.6 tenths round to 1733350, giving 48 degrees and (1733350 / 600) % 60
    // = 8 minutes. The remaining 550 tenths are written 55.0".
    const long long degrees = tenths / 36000;
    const long long minutes = tenths / 600 % 60;
    const long long second = tenths % 600;
    const QChar hemisphere = Latitude ? QLatin1Char(Value < 0 ? 'S' : 'N') : QLatin1Char(Value < 0 ? 'W' : 'E');
    return QStringLiteral("%1°%2'%3.%4\"%5")
        .arg(degrees)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(second / 10, 2, 10, QLatin1Char('0'))
        .arg(second % 10)
        .arg(hemisphere);
}

namespace {

QString Metres(double Value) { return QString::number(std::llround(Value)); }

} // namespace

TPositionText FormatPosition(const TPositionStyle &Style, double Lat, double Lon)
{
    switch (Style.System) {
    case TPositionSystem::Dms:
        return {DmsText(Lat, true), DmsText(Lon, false)};
    case TPositionSystem::Utm:
        if (const std::optional<TUtmPosition> utm = ToUtm(Lat, Lon))
            return {QStringLiteral("UTM %1%2 %3 %4")
                        .arg(utm->Zone)
                        .arg(QLatin1Char(utm->Band))
                        .arg(Metres(utm->Easting), Metres(utm->Northing)),
                    {}};
        break;
    case TPositionSystem::Mgrs:
        if (const std::optional<TUtmPosition> utm = ToUtm(Lat, Lon)) {
            const std::string text = MgrsText(*utm);
            if (!text.empty())
                return {QStringLiteral("MGRS ") + QString::fromLatin1(text.c_str()), {}};
        }
        break;
    case TPositionSystem::Projected: {
        // FromWgs84 takes longitude as X and latitude as Y and leaves easting and northing in
        // their place; a point it cannot place gives a count of 0 and the decimal form.
        double x = Lon;
        double y = Lat;
        try {
            if (TCrsTransform("EPSG:" + std::to_string(Style.Epsg)).FromWgs84(&x, &y, 1) == 1)
                return {QStringLiteral("EPSG:%1 %2 %3").arg(Style.Epsg).arg(Metres(x), Metres(y)), {}};
        } catch (const EKxError &) { // a code PROJ does not know: the decimal form stands in
        }
        break;
    }
    case TPositionSystem::Degrees:
        break;
    }
    return {DecimalDegreesText(Lat), DecimalDegreesText(Lon)};
}
