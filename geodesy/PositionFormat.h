#pragma once

#include <QString>

#include <cstdint>

// How positions are shown and copied.
enum class TPositionSystem : std::uint8_t { Degrees, Dms, Utm, Mgrs, Projected };

struct TPositionStyle {
    TPositionSystem System = TPositionSystem::Degrees;
    int Epsg = 0; // the projected system's code, for Projected

    // The settings' value: "Degrees", "DMS", "UTM", "MGRS" or "EPSG:5514"; anything else
    // reads as Degrees.
    static TPositionStyle FromSetting(const QString &Value);
    QString Setting() const;
    bool operator==(const TPositionStyle &) const = default;
};

// A position as the status bar shows it, in one or two parts (latitude and longitude for
// the degree forms, the whole grid reference in First otherwise), and as it is copied.
struct TPositionText {
    QString First;
    QString Second;
    QString Whole() const { return Second.isEmpty() ? First : First + QLatin1Char(' ') + Second; }
};

// Four decimals, written as short as they go with ".": 48.5493, 48.55.
QString DecimalDegreesText(double Value);
// 48°08'55.0"N; Latitude picks N/S, else E/W.
QString DmsText(double Value, bool Latitude);

// The position in the style's form: "48.1486" "17.1077"; "48°08'55.0"N" "17°06'28.0"E";
// "UTM 33U 656769 5334965"; "MGRS 33UXP5676934965"; "EPSG:5514 -568708 -1209380".
// Where a grid does not reach (the poles for UTM, a point the system cannot place) the
// decimal form stands in.
TPositionText FormatPosition(const TPositionStyle &Style, double Lat, double Lon);
