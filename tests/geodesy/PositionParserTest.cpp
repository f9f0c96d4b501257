/*
 * Checks that typed positions are read right and that formatted positions read back to where they
 * started. ParsePosition takes text and a TPositionStyle and returns a kind (Position, OutOfRange
 * or NotPosition) with latitude and longitude. FormatPosition writes a position in a style as a
 * first and second part and a whole. Table-driven tests cover the typed forms, round trips through
 * each style at zone, band and square edges, exact written forms, MGRS square edges, and the
 * settings strings that name a style.
 */
#include "PositionFormat.h"
#include "PositionParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Degrees is the default-constructed style. Krovak picks projected EPSG 5514, which the parser
// applies only to bare pairs that lie outside degrees' range.
const TPositionStyle Degrees{};
const TPositionStyle Krovak{TPositionSystem::Projected, 5514};

// One typed text and what it must read as. Lat, Lon and Tolerance are checked only when Kind is
// Position, so the other kinds leave them at their defaults.
struct TTyped {
    const char *Text;
    TTypedKind Kind;
    double Lat = 0;
    double Lon = 0;
    double Tolerance = 1e-6;
};

constexpr TTypedKind Position = TTypedKind::Position;
constexpr TTypedKind OutOfRange = TTypedKind::OutOfRange;
constexpr TTypedKind NotPosition = TTypedKind::NotPosition;
// The UTM and MGRS texts below give whole metres, so what they read as can be off by about this
// much from the decimal place.
constexpr double Metre = 2e-5; // a metre and its rounding, in degrees

// 48°08'55"N 17°06'28"E in decimal degrees.
constexpr double DmsLat = 48 + 8 / 60.0 + 55 / 3600.0;
// 48 + 0.13333 + 0.01528 gives 48.14861, and 17 + 0.1 + 0.00778 gives 17.10778, each within 1e-5
// of the decimal cases.
constexpr double DmsLon = 17 + 6 / 60.0 + 28 / 3600.0;

TEST(PositionParser, ReadsEveryTypedForm)
{
    // Hemisphere letters may come before or after a value and in either case, and S or W negate
    // it. A third number, a fractional degree followed by minutes, or two latitude letters make
    // the text no position. A form that parses but lands off the globe is OutOfRange instead.
    const TTyped cases[] = {
        {"48.1486 17.1077", Position, 48.1486, 17.1077},
        {"48.1486, 17.1077", Position, 48.1486, 17.1077},
        {"  48.1486 ;17.1077 ", Position, 48.1486, 17.1077},
        {"N 48.1486 E 17.1077", Position, 48.1486, 17.1077},
        {"17.1077E 48.1486N", Position, 48.1486, 17.1077},
        {"48.1486n 17.1077e", Position, 48.1486, 17.1077},
        {"-33.8568 151.2153", Position, -33.8568, 151.2153},
        {"S 33.8568 E 151.2153", Position, -33.8568, 151.2153},
        {"40.7128N 74.0060W", Position, 40.7128, -74.006},
        {"W 74.0060 N 40.7128", Position, 40.7128, -74.006},
        {"48°08'55\"N 17°06'28\"E", Position, DmsLat, DmsLon},
        {"48°08′55″N 17°06′28″E", Position, DmsLat, DmsLon},
        {"48° 08' 55\" N, 17° 06' 28\" E", Position, DmsLat, DmsLon},
        {"N 48° 08' 55\" E 17° 06' 28\"", Position, DmsLat, DmsLon},
        {"48°08'55\" 17°06'28\"", Position, DmsLat, DmsLon},
        {"48 08 55 N 17 06 28 E", Position, DmsLat, DmsLon},
        {"48°08.9167'N 17°06.4667'E", Position, DmsLat, DmsLon, 1e-5},
        {"33°51'24.5\"S 151°12'55.1\"W", Position, -(33 + 51 / 60.0 + 24.5 / 3600), -(151 + 12 / 60.0 + 55.1 / 3600)},
        {"-0°30'00\" 0°30'00\"", Position, -0.5, 0.5},
        {"90 180", Position, 90, 180},
        {"33U 656769 5334965", Position, 48.1486, 17.1077, Metre},
        {"UTM 33U 656769 5334965", Position, 48.1486, 17.1077, Metre},
        {"33 U 656769mE 5334965mN", Position, 48.1486, 17.1077, Metre},
        {"33UXP5676934965", Position, 48.1486, 17.1077, Metre},
        {"33U XP 56769 34965", Position, 48.1486, 17.1077, Metre},
        {"mgrs 33uxp 5676934965", Position, 48.1486, 17.1077, Metre},
        // EPSG's worked example of Krovak (see CrsTransformTest), within the datum shift.
        {"EPSG:5514 -568991 -1050539", Position, 50.20901, 16.84977, 5e-3},
        // Garbage goes to the place search.
        {"Bratislava", NotPosition},
        {"Route 66", NotPosition},
        {"66", NotPosition},
        {"48.1486 17.1077 130", NotPosition},
        {"3DOG", NotPosition},
        {"4WD 12", NotPosition},
        {"N 48 N 17", NotPosition},
        {"48.1486 - 17.1077", NotPosition},
        {"48.5°08'N 17°E", NotPosition},
        {"", NotPosition},
        // A position's form, no place on the globe.
        {"95 17", OutOfRange},
        {"48.1 190", OutOfRange},
        {"N 95 E 17", OutOfRange},
        {"48°61'00\"N 17°00'00\"E", OutOfRange},
        {"48°08'60\"N 17°00'00\"E", OutOfRange},
        {"61U 500000 5000000", OutOfRange},
        {"33U 656769 9334965", OutOfRange}, // a northing far north of band U
        {"33U 50000 5334965", OutOfRange},
        {"33UAP5676934965", OutOfRange}, // A is not a column letter of zone 33
        {"33UXP567693496", OutOfRange}, // odd digits
    };
    for (const TTyped &c : cases) {
        // Every case is read in the Degrees style, so bare pairs are degrees, and the EPSG case
        // names its system in the text itself.
        const TTypedPosition read = ParsePosition(QString::fromUtf8(c.Text), Degrees);
        EXPECT_EQ(read.Kind, c.Kind) << c.Text;
        // Coordinates are compared only when both sides say Position. A wrong kind has already
        // failed the line above.
        if (read.Kind == Position && c.Kind == Position) {
            EXPECT_NEAR(read.Lat, c.Lat, c.Tolerance) << c.Text;
            EXPECT_NEAR(read.Lon, c.Lon, c.Tolerance) << c.Text;
        }
    }
}

TEST(PositionParser, BarePairsAreTheChosenSystemsOnlyBeyondDegrees)
{
    // -568991 can be no latitude, so this pair is taken as Krovak easting and northing. The same
    // text read in the Degrees style is OutOfRange.
    const TTypedPosition grid = ParsePosition(QStringLiteral("-568991, -1050539"), Krovak);
    ASSERT_EQ(grid.Kind, Position);
    EXPECT_NEAR(grid.Lat, 50.20901, 5e-3);
    EXPECT_EQ(ParsePosition(QStringLiteral("-568991, -1050539"), Degrees).Kind, OutOfRange);
    // Within degrees' range, a pair stays degrees: most people type those.
    const TTypedPosition degrees = ParsePosition(QStringLiteral("48.1486 17.1077"), Krovak);
    EXPECT_NEAR(degrees.Lat, 48.1486, 1e-9);
}

struct TPlace {
    const char *Name;
    double Lat;
    double Lon;
};

// Both hemispheres, zone edges (6° meridians, the wide zones of Norway and Svalbard), band
// edges and squares' edges.
const TPlace Places[] = {
    {"Bratislava", 48.1486, 17.1077},
    {"Sydney", -33.8568, 151.2153},
    {"New York", 40.7128, -74.0060},
    {"Quito", -0.1807, -78.4678},
    {"just east of 18°E", 47.5, 18.0000001},
    {"just west of 18°E", 47.5, 17.9999999},
    {"Bergen (zone 32V)", 60.3913, 5.3221},
    {"Svalbard (zone 33X)", 78.2232, 15.6267},
    {"band C's edge", -79.99, 100.5},
    {"band X's top", 83.99, -40.1},
    {"the equator", 0.00001, 9.5},
    {"180°", -16.5, 179.9999},
};

// Allowed error in degrees for each written form. Degrees are written to four decimals, so they
// can be off by up to 5e-5. DMS is written to a tenth of a second, and 0.05/3600 is about 1.4e-5.
// Metres rounded or cut are about 3e-5 of a degree, roughly 3 m.
double Tolerance(TPositionSystem System)
{
    switch (System) {
    case TPositionSystem::Degrees: return 5.1e-5;
    case TPositionSystem::Dms: return 1.5e-5;
    default: return 3e-5 / 1; // metres, rounded or cut
    }
}

TEST(PositionParser, FormattedPositionsReadBack)
{
    // The projected style here is EPSG 3857, so its text is metres and carries no system name.
    const TPositionStyle styles[] = {Degrees,
                                     {TPositionSystem::Dms, 0},
                                     {TPositionSystem::Utm, 0},
                                     {TPositionSystem::Mgrs, 0},
                                     {TPositionSystem::Projected, 3857}};
    for (const TPositionStyle &style : styles)
        for (const TPlace &place : Places) {
            const QString text = FormatPosition(style, place.Lat, place.Lon).Whole();
            const TTypedPosition read = ParsePosition(text, style);
            ASSERT_EQ(read.Kind, Position) << place.Name << ": " << qPrintable(text);
            // A degree of longitude shrinks with cos(latitude), so the longitude tolerance grows
            // with it. At 83.99° cos is about 0.105, and 3e-5 becomes about 2.9e-4. The 0.05 floor
            // caps the growth at twenty times.
            const double tolerance = Tolerance(style.System) / std::max(0.05, std::cos(place.Lat * M_PI / 180));
            EXPECT_NEAR(read.Lat, place.Lat, Tolerance(style.System)) << place.Name << ": " << qPrintable(text);
            // remainder folds the difference into ±180, so a longitude read back as -180 still
            // matches 179.9999.
            EXPECT_NEAR(std::remainder(read.Lon - place.Lon, 360), 0, tolerance) << place.Name << ": " << qPrintable(text);
        }
}

TEST(PositionFormat, WritesEachForm)
{
    const struct {
        TPositionStyle Style;
        const char *First;
        const char *Second;
    } cases[] = {
        {Degrees, "48.1486", "17.1077"},
        {{TPositionSystem::Dms, 0}, "48°08'55.0\"N", "17°06'27.7\"E"},
        {{TPositionSystem::Utm, 0}, "UTM 33U 656769 5334965", ""},
        {{TPositionSystem::Mgrs, 0}, "MGRS 33UXP5676934965", ""},
    };
    // For UTM and MGRS the whole reference is in First, and Second stays empty.
    for (const auto &c : cases) {
        const TPositionText text = FormatPosition(c.Style, 48.1486, 17.1077);
        EXPECT_EQ(text.First, QString::fromUtf8(c.First)) << qPrintable(c.Style.Setting());
        EXPECT_EQ(text.Second, QString::fromUtf8(c.Second)) << qPrintable(c.Style.Setting());
    }
    // Rounding to a tenth of a second carries into degrees, giving 1°00'00.0"S and 180°00'00.0"W.
    EXPECT_EQ(FormatPosition({TPositionSystem::Dms, 0}, -0.99999999, -179.999999).Whole(),
              QStringLiteral("1°00'00.0\"S 180°00'00.0\"W"));
    // The grid ends at 84°N: the decimal form stands in.
    EXPECT_EQ(FormatPosition({TPositionSystem::Utm, 0}, 89.5, 10).Whole(), QStringLiteral("89.5 10"));
}

// A 100 km square's western and southern edges belong to it, its last metre to the one
// before: references there come back as they went.
TEST(PositionFormat, SquaresEdgesReadBackToTheirSquare)
{
    const TPositionStyle mgrs{TPositionSystem::Mgrs, 0};
    // Each reference sits on a square's western or southern edge (00000) or on its last metre
    // (99999), in both hemispheres. Each must format back to the same text after "MGRS ".
    for (const char *reference : {"33UYP0000040000", "33TYP0000000000", "33UXP9999999999", "33UXQ5676900000", "56HLH0000099999"}) {
        const TTypedPosition read = ParsePosition(QString::fromLatin1(reference), mgrs);
        ASSERT_EQ(read.Kind, Position) << reference;
        EXPECT_EQ(FormatPosition(mgrs, read.Lat, read.Lon).First, QStringLiteral("MGRS ") + QLatin1String(reference));
    }
}

TEST(PositionFormat, SettingsValuesReadBack)
{
    // Each settings value names a style whose Setting() gives back the same text.
    for (const char *value : {"Degrees", "DMS", "UTM", "MGRS", "EPSG:5514"})
        EXPECT_EQ(TPositionStyle::FromSetting(QString::fromLatin1(value)).Setting(), QString::fromLatin1(value));
    // An EPSG prefix without a number falls back to the default style, and so does an unknown
    // word.
    EXPECT_EQ(TPositionStyle::FromSetting(QStringLiteral("EPSG:x")), TPositionStyle{});
    EXPECT_EQ(TPositionStyle::FromSetting(QStringLiteral("something")), TPositionStyle{});
}

} // namespace
