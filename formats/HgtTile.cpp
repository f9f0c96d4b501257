/*
 * Parses and formats one-degree tile names and maps a tile file's byte count to its samples per
 * side.
 */
#include "HgtTile.h"

#include <cstdlib>

namespace {
std::optional<int> Digits(QStringView Text)
{
    int value = 0;
    for (const QChar c : Text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Callers here pass only two or three digits, so the value is at most 999.
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}
} // namespace

std::optional<THgtTile> THgtTile::FromName(QStringView Name)
{
    // The ending is removed before the length check, so "n48e017.HGT" and "N48E017" both leave
    // seven characters.
    if (Name.endsWith(QLatin1String(".hgt"), Qt::CaseInsensitive))
        Name.chop(4);
    if (Name.size() != 7)
        return std::nullopt;
    const QChar ns = Name[0].toUpper();
    const QChar ew = Name[3].toUpper();
    const std::optional<int> lat = Digits(Name.mid(1, 2));
    const std::optional<int> lon = Digits(Name.mid(4, 3));
    if (!lat || !lon || (ns != QLatin1Char('N') && ns != QLatin1Char('S'))
        || (ew != QLatin1Char('E') && ew != QLatin1Char('W')))
        return std::nullopt;
    THgtTile tile;
    // The name gives the south-west corner, so "S05W073" gives Lat -5 and Lon -73.
    tile.Lat = ns == QLatin1Char('N') ? *lat : -*lat;
    tile.Lon = ew == QLatin1Char('E') ? *lon : -*lon;
    // 89 and 179 are the largest south and west edges a one-degree tile can have, so "N90…" and
    // "…E180" are refused.
    if (tile.Lat < -90 || tile.Lat > 89 || tile.Lon < -180 || tile.Lon > 179)
        return std::nullopt;
    return tile;
}

int THgtTile::SamplesForSize(std::int64_t Bytes)
{
    // Only the two exact sizes match: 1201 samples take 2 * 1201 * 1201 = 2,884,802 bytes.
    if (Bytes == BytesFor(Samples3))
        return Samples3;
    if (Bytes == BytesFor(Samples1))
        return Samples1;
    return 0;
}

QString THgtTile::Name() const
{
    // Zero-padded to two and three digits, so Lat -5, Lon 17 gives "S05E017", the form FromName
    // reads.
    return QStringLiteral("%1%2%3%4")
        .arg(Lat < 0 ? QLatin1Char('S') : QLatin1Char('N'))
        .arg(std::abs(Lat), 2, 10, QLatin1Char('0'))
        .arg(Lon < 0 ? QLatin1Char('W') : QLatin1Char('E'))
        .arg(std::abs(Lon), 3, 10, QLatin1Char('0'));
}
