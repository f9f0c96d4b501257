#include "Mgrs.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char *ColumnSets[] = {"ABCDEFGH", "JKLMNPQR", "STUVWXYZ"};
constexpr char RowLetters[] = "ABCDEFGHJKLMNPQRSTUV";
constexpr char BandLetters[] = "CDEFGHJKLMNPQRSTUVWX";
constexpr char ColumnLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr double Square = 100000;
constexpr double RowCycle = 2000000;

const char *ColumnSet(int Zone) { return ColumnSets[(Zone - 1) % 3]; }
// Even zones start their rows five letters on.
int RowOffset(int Zone) { return Zone % 2 == 0 ? 5 : 0; }

int IndexIn(const char *Letters, char Letter)
{
    const char *found = Letter != 0 ? std::strchr(Letters, Letter) : nullptr;
    return found != nullptr ? static_cast<int>(found - Letters) : -1;
}

// The lowest northing the band can have in its zone, with a margin: parallels bend on the
// grid, so a band's southern edge lies somewhat lower towards the zone's edges in the south.
std::optional<double> BandFloor(int Zone, char Band)
{
    double south = 0;
    double north = 0;
    if (!UtmBandRange(Band, south, north))
        return std::nullopt;
    const double centralMeridian = Zone * 6.0 - 183;
    const std::optional<TUtmPosition> edge = ToUtm(south, centralMeridian);
    if (!edge)
        return std::nullopt;
    return std::floor(edge->Northing / Square) * Square - 2 * Square;
}

std::string MgrsCut(const TUtmPosition &Utm)
{
    const int column = static_cast<int>(std::floor(Utm.Easting / Square));
    if (Utm.Zone < 1 || Utm.Zone > 60 || Utm.Band == 0 || column < 1 || column > 8 || !(Utm.Northing >= 0))
        return {};
    const long long row = static_cast<long long>(std::floor(Utm.Northing / Square));
    const char rowLetter = RowLetters[(row + RowOffset(Utm.Zone)) % 20];
    const long long e = static_cast<long long>(std::floor(Utm.Easting)) % 100000;
    const long long n = static_cast<long long>(std::floor(Utm.Northing)) % 100000;
    char text[32];
    std::snprintf(text, sizeof text, "%d%c%c%c%05lld%05lld", Utm.Zone, Utm.Band, ColumnSet(Utm.Zone)[column - 1],
                  rowLetter, e, n);
    return text;
}

} // namespace

std::string MgrsText(const TUtmPosition &Utm)
{
    // A point read from a square's edge comes back from PROJ a hair short of it.
    const TUtmPosition utm{Utm.Zone, Utm.Band, Utm.Easting + 1e-6, Utm.Northing + 1e-6};
    return MgrsCut(utm);
}

TMgrsRead ReadMgrs(std::string_view Text, TUtmPosition &Utm)
{
    std::string compact;
    for (char c : Text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::size_t i = 0;
    int zone = 0;
    while (i < compact.size() && i < 2 && std::isdigit(static_cast<unsigned char>(compact[i])))
        zone = zone * 10 + (compact[i++] - '0');
    if (i == 0 || compact.size() < i + 3)
        return TMgrsRead::NotMgrs;
    const char band = compact[i];
    const char columnLetter = compact[i + 1];
    const char rowLetter = compact[i + 2];
    const std::string digits = compact.substr(i + 3);
    // Words and names ("3DOG", "4WD") are no references: the letters must be grid letters,
    // and at least one digit each way must follow.
    if (IndexIn(BandLetters, band) < 0 || IndexIn(ColumnLetters, columnLetter) < 0 || IndexIn(RowLetters, rowLetter) < 0
        || digits.size() < 2)
        return TMgrsRead::NotMgrs;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return TMgrsRead::NotMgrs;
    if (digits.size() % 2 != 0 || digits.size() > 10)
        return TMgrsRead::Invalid;
    if (zone < 1 || zone > 60)
        return TMgrsRead::Invalid;
    const int column = IndexIn(ColumnSet(zone), columnLetter);
    const int rowIndex = IndexIn(RowLetters, rowLetter);
    const std::optional<double> floor = BandFloor(zone, band);
    if (column < 0 || rowIndex < 0 || !floor)
        return TMgrsRead::Invalid;
    const std::size_t half = digits.size() / 2;
    const double scale = std::pow(10.0, 5 - static_cast<double>(half));
    const double e = half > 0 ? std::stod(digits.substr(0, half)) * scale : 0;
    const double n = half > 0 ? std::stod(digits.substr(half)) * scale : 0;
    double northing = ((rowIndex - RowOffset(zone) + 20) % 20) * Square + n;
    while (northing < *floor)
        northing += RowCycle;
    Utm = {zone, band, (column + 1) * Square + e, northing};
    return TMgrsRead::Read;
}
