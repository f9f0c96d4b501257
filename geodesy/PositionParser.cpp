/*
 * Reads a typed position into latitude and longitude. It tells text that is no position apart from
 * text that has a position's form but lies out of range. ParsePosition normalizes the marks, then
 * tries an "EPSG:code x y" pair, a UTM reference and an MGRS reference in turn. Only then does it
 * try a degree form, which Items tokenizes, Split divides into two angles and Angle sums. Every
 * Position result comes from Checked, so it always lies within ±90° and ±180°.
 */
#include "PositionParser.h"

#include "CrsTransform.h"
#include "KxError.h"
#include "Mgrs.h"
#include "Utm.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <vector>

namespace {

TTypedPosition OutOfRange() { return {TTypedKind::OutOfRange, 0, 0}; }

TTypedPosition Checked(double Lat, double Lon)
{
    // The negated form also rejects NaN, which fails every comparison.
    if (!(std::fabs(Lat) <= 90) || !(std::fabs(Lon) <= 180))
        return OutOfRange();
    return {TTypedKind::Position, Lat, Lon};
}

// The marks users type for degrees, minutes and seconds, brought to one spelling each.
QString Normalized(const QString &Text)
{
    QString text = Text.trimmed().toUpper();
    // Two typed apostrophes, as in 55'', mark seconds just like a double quote.
    text.replace(QStringLiteral("''"), QStringLiteral("\""));
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0x2032: case 0x2019: case 0x2018: case 0x00B4: case 0x0060: c = QLatin1Char('\''); break; // ′ ’ ‘ ´ `
        case 0x2033: case 0x201D: case 0x201C: c = QLatin1Char('"'); break; // ″ ” “
        case 0x00BA: case 0x02DA: c = QChar(0x00B0); break; // º ˚
        case 0x00A0: c = QLatin1Char(' '); break;
        default: break;
        }
    }
    return text;
}

// One item of a typed position in degrees.
struct TItem {
    enum TKind { Number, Hemisphere, Comma } Kind = Number;
    double Value = 0;
    // True when the number was written with + or -; Angle allows that only on the first number,
    // and Degrees never next to a hemisphere letter.
    bool Signed = false;
    bool Negative = false;
    bool Whole = true; // no decimals
    char Mark = 0; // 'd' for °, '\'' or '"', 0 for none
    char Letter = 0;
};

std::optional<std::vector<TItem>> Items(const QString &Text)
{
    std::vector<TItem> items;
    const qsizetype size = Text.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = Text[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('/')) {
            items.push_back({TItem::Comma});
            ++i;
        } else if (c == QLatin1Char('N') || c == QLatin1Char('S') || c == QLatin1Char('E') || c == QLatin1Char('W')) {
            TItem item{TItem::Hemisphere};
            item.Letter = static_cast<char>(c.unicode());
            items.push_back(item);
            ++i;
        } else if (c == QChar(0x00B0) || c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A mark belongs to the number just before it; a mark with no number before it, or a
            // second mark on one number, makes the text no degree form.
            if (items.empty() || items.back().Kind != TItem::Number || items.back().Mark != 0)
                return std::nullopt;
            items.back().Mark = c == QChar(0x00B0) ? 'd' : static_cast<char>(c.unicode());
            ++i;
        } else if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-')) {
            // A sign must be followed directly by digits, so "- 48" is refused. A dot counts as
            // decimals only when a digit follows; "48." leaves the dot unread, and the next pass
            // refuses it.
            qsizetype end = i + (c.isDigit() ? 0 : 1);
            const qsizetype digits = end;
            while (end < size && Text[end].isDigit())
                ++end;
            if (end == digits)
                return std::nullopt;
            TItem item;
            if (end + 1 < size && Text[end] == QLatin1Char('.') && Text[end + 1].isDigit()) {
                item.Whole = false;
                for (end += 1; end < size && Text[end].isDigit();)
                    ++end;
            }
            item.Signed = !c.isDigit();
            item.Negative = c == QLatin1Char('-');
            item.Value = Text.mid(i, end - i).toDouble();
            items.push_back(item);
            i = end;
        } else {
            return std::nullopt;
        }
    }
    return items;
}

// Degrees with optional minutes and seconds; the marks, where given, must come in that
// order, and only the last number may have decimals.
std::optional<double> Angle(const std::vector<TItem> &Numbers, bool &Invalid)
{
    if (Numbers.empty() || Numbers.size() > 3)
        return std::nullopt;
    // Mark i, where given, must be the i-th of degree, minute and second; unmarked numbers take
    // their place by position alone.
    static constexpr char Order[] = {'d', '\'', '"'};
    double value = 0;
    double unit = 1;
    for (std::size_t i = 0; i < Numbers.size(); ++i) {
        const TItem &n = Numbers[i];
        if (n.Mark != 0 && n.Mark != Order[i])
            return std::nullopt;
        if ((i > 0 && n.Signed) || (i + 1 < Numbers.size() && !n.Whole))
            return std::nullopt;
        // Minutes or seconds of 60 or more keep the form readable but make the whole position
        // OutOfRange.
        if (i > 0 && n.Value >= 60)
            Invalid = true;
        // For 48 8 55 the sum is 48 + 8/60 + 55/3600 = 48.14861; the sign comes only from the
        // first number's Negative.
        value += std::fabs(n.Value) * unit;
        unit /= 60;
    }
    return Numbers.front().Negative ? -value : value;
}

struct TPart {
    std::vector<TItem> Numbers;
    char Letter = 0;
};

// Splits the items into the two angles: by hemisphere letters, all before or all after
// their numbers; else by a comma; else at the second number marked with °; else in halves.
std::optional<std::pair<TPart, TPart>> Split(const std::vector<TItem> &Items)
{
    std::vector<TItem> numbers;
    std::vector<std::size_t> letters;
    std::vector<std::size_t> commas;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i].Kind == TItem::Hemisphere)
            letters.push_back(i);
        else if (Items[i].Kind == TItem::Comma)
            commas.push_back(i);
    }
    auto numbersIn = [&Items](std::size_t From, std::size_t To) {
        std::vector<TItem> out;
        for (std::size_t i = From; i < To; ++i)
            if (Items[i].Kind == TItem::Number)
                out.push_back(Items[i]);
        return out;
    };
    TPart first;
    TPart second;
    if (!letters.empty()) {
        if (letters.size() != 2)
            return std::nullopt;
        // With letters leading, "N 48 8 E 17 6" takes the numbers between the letters and after
        // the second. With letters trailing, "48 8 N 17 6 E" takes those before each letter. Any
        // other placement is refused.
        if (letters[0] == 0) {
            first = {numbersIn(1, letters[1]), Items[letters[0]].Letter};
            second = {numbersIn(letters[1] + 1, Items.size()), Items[letters[1]].Letter};
        } else if (letters[1] == Items.size() - 1) {
            first = {numbersIn(0, letters[0]), Items[letters[0]].Letter};
            second = {numbersIn(letters[0] + 1, letters[1]), Items[letters[1]].Letter};
        } else {
            return std::nullopt;
        }
        return std::pair{first, second};
    }
    if (commas.size() > 1)
        return std::nullopt;
    if (commas.size() == 1)
        return std::pair{TPart{numbersIn(0, commas[0])}, TPart{numbersIn(commas[0] + 1, Items.size())}};
    const std::vector<TItem> all = numbersIn(0, Items.size());
    // Without letters or a comma, a second °-marked number starts the second angle, so "48° 8' 17°
    // 6'" splits before 17°. Failing that, an even count splits in halves: "48 8 17 6" gives 48 8
    // and 17 6.
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i].Mark == 'd')
            return std::pair{TPart{{all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i)}},
                             TPart{{all.begin() + static_cast<std::ptrdiff_t>(i), all.end()}}};
    if (all.size() % 2 != 0)
        return std::nullopt;
    const auto half = static_cast<std::ptrdiff_t>(all.size() / 2);
    return std::pair{TPart{{all.begin(), all.begin() + half}}, TPart{{all.begin() + half, all.end()}}};
}

bool IsLatitudeLetter(char Letter) { return Letter == 'N' || Letter == 'S'; }

std::optional<TTypedPosition> Degrees(const QString &Text)
{
    const std::optional<std::vector<TItem>> items = Items(Text);
    if (!items)
        return std::nullopt;
    const std::optional<std::pair<TPart, TPart>> parts = Split(*items);
    if (!parts)
        return std::nullopt;
    bool invalid = false;
    std::optional<double> a = Angle(parts->first.Numbers, invalid);
    std::optional<double> b = Angle(parts->second.Numbers, invalid);
    if (!a || !b)
        return std::nullopt;
    const char la = parts->first.Letter;
    const char lb = parts->second.Letter;
    if (la != 0) {
        // Both letters from one axis, such as N and S, name no position; one of each is needed.
        if (IsLatitudeLetter(la) == IsLatitudeLetter(lb))
            return std::nullopt;
        // Where letters give the hemispheres, a sign on either angle is refused.
        for (const TPart *part : {&parts->first, &parts->second})
            if (part->Numbers.front().Signed)
                return std::nullopt;
        if (la == 'S' || la == 'W')
            a = -*a;
        if (lb == 'S' || lb == 'W')
            b = -*b;
        // Longitude given first, as in "17 E 48 N", is swapped so that a holds latitude; without
        // letters the first angle is always latitude.
        if (!IsLatitudeLetter(la))
            std::swap(a, b);
    }
    // Bad minutes or seconds are reported only once the whole form has been read, so malformed
    // text still reads as no position.
    if (invalid)
        return OutOfRange();
    return Checked(*a, *b);
}

std::optional<TTypedPosition> FromGrid(const TUtmPosition &Utm)
{
    double south = 0;
    double north = 0;
    if (!UtmBandRange(Utm.Band, south, north))
        return std::nullopt;
    // UtmBandIsNorth picks the hemisphere from the band letter; the result is then held to the
    // band's latitudes, with half a degree of slack either side.
    const std::optional<TLatLon> place = FromUtm(Utm.Zone, UtmBandIsNorth(Utm.Band), Utm.Easting, Utm.Northing);
    // A band names where the position lies; a northing elsewhere is a mistyped one.
    if (!place || place->Lat < south - 0.5 || place->Lat > north + 0.5)
        return OutOfRange();
    return Checked(place->Lat, place->Lon);
}

std::optional<TTypedPosition> Utm(const QString &Text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^(?:UTM\s*)?(\d{1,2})\s*([A-Z])\s*[\s,]\s*(\d+(?:\.\d+)?)\s*(?:M?E)?\s*[\s,]\s*(\d+(?:\.\d+)?)\s*(?:M?N)?$)"));
    const QRegularExpressionMatch match = form.match(Text);
    if (!match.hasMatch())
        return std::nullopt;
    TUtmPosition utm;
    utm.Zone = match.captured(1).toInt();
    utm.Band = static_cast<char>(match.captured(2).at(0).unicode());
    utm.Easting = match.captured(3).toDouble();
    utm.Northing = match.captured(4).toDouble();
    double south = 0;
    double north = 0;
    if (!UtmBandRange(utm.Band, south, north))
        return std::nullopt;
    // An unknown band letter returned nullopt above, so later readers still get the text; a known
    // band with a zone or coordinates out of the grid's range is OutOfRange.
    if (utm.Zone < 1 || utm.Zone > 60 || utm.Easting < 100000 || utm.Easting >= 900000 || utm.Northing >= 10000000)
        return OutOfRange();
    return FromGrid(utm);
}

std::optional<TTypedPosition> Mgrs(const QString &Text)
{
    QString text = Text;
    // ReadMgrs drops spaces itself, so "MGRS 33U XP 56769 34965" reads once the prefix is removed.
    if (text.startsWith(QLatin1String("MGRS")))
        text.remove(0, 4);
    TUtmPosition utm;
    switch (ReadMgrs(text.toStdString(), utm)) {
    case TMgrsRead::NotMgrs: return std::nullopt;
    case TMgrsRead::Invalid: return OutOfRange();
    case TMgrsRead::Read: break;
    }
    return FromGrid(utm);
}

std::optional<TTypedPosition> Projected(int Epsg, const QString &Pair)
{
    static const QRegularExpression form(QStringLiteral(R"(^([+-]?\d+(?:\.\d+)?)\s*[\s,;]\s*([+-]?\d+(?:\.\d+)?)$)"));
    const QRegularExpressionMatch match = form.match(Pair);
    if (!match.hasMatch())
        return std::nullopt;
    double x = match.captured(1).toDouble();
    double y = match.captured(2).toDouble();
    try {
        // X is easting and Y northing; ToWgs84 leaves longitude in X and latitude in Y, hence
        // Checked(y, x).
        if (TCrsTransform("EPSG:" + std::to_string(Epsg)).ToWgs84(&x, &y, 1) != 1)
            return OutOfRange();
    } catch (const EKxError &) {
        return std::nullopt; // a code PROJ does not know names nothing
    }
    return Checked(y, x);
}

std::optional<TTypedPosition> NamedProjected(const QString &Text)
{
    static const QRegularExpression form(QStringLiteral(R"(^EPSG:\s*(\d{1,6})\s+(.*)$)"));
    const QRegularExpressionMatch match = form.match(Text);
    if (!match.hasMatch())
        return std::nullopt;
    return Projected(match.captured(1).toInt(), match.captured(2).trimmed());
}

} // namespace

TTypedPosition ParsePosition(const QString &Text, const TPositionStyle &Style)
{
    const QString text = Normalized(Text);
    if (text.isEmpty())
        return {};
    // The readers run in this order, and the first that recognizes its form wins, even with
    // OutOfRange; degrees come last.
    for (auto reader : {&NamedProjected, &Utm, &Mgrs})
        if (const std::optional<TTypedPosition> read = reader(text))
            return *read;
    // In style EPSG:5514, "-568708 -1209380" reads as two degree numbers far out of range, so the
    // pair is tried as easting and northing and returns a Position. The grid's OutOfRange is kept
    // only when the text was no degree form at all.
    const std::optional<TTypedPosition> degrees = Degrees(text);
    // Out of range as degrees, a pair may still be the chosen system's easting and northing.
    if (Style.System == TPositionSystem::Projected && (!degrees || degrees->Kind == TTypedKind::OutOfRange))
        if (const std::optional<TTypedPosition> grid = Projected(Style.Epsg, text))
            if (grid->Kind == TTypedKind::Position || !degrees)
                return *grid;
    return degrees.value_or(TTypedPosition{});
}
