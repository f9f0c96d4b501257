#pragma once

#include "HgtTile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>

// Synthetic SRTM tiles whose heights follow a plane over the grid's cells, so a height
// filled in between valid neighbours can be told exactly, and whose 1 arc-second samples
// between the grid's points hold OffGrid, which no grid cell may show.
namespace HgtTestTiles {

constexpr std::int16_t OffGrid = 30000;

// The plane, at cell (x, y) in 1/1200 degree; well inside 16 bits for tiles of 45..52 N
// and 15..22 E.
inline std::int16_t Height(std::int64_t x, std::int64_t y)
{
    return static_cast<std::int16_t>((x - 20000) + (y - 56000));
}

// Samples of tile Tile at Samples per side; Void(row, column) marks samples made voids.
inline QByteArray Bytes(const THgtTile &Tile, int Samples,
                        const std::function<bool(int Row, int Column)> &Void = {})
{
    const int step = (Samples - 1) / 1200;
    QByteArray bytes(static_cast<qsizetype>(THgtTile::BytesFor(Samples)), '\0');
    auto *p = reinterpret_cast<unsigned char *>(bytes.data());
    for (int r = 0; r < Samples; ++r)
        for (int c = 0; c < Samples; ++c) {
            std::int16_t h = OffGrid;
            if (r % step == 0 && c % step == 0)
                h = Height(std::int64_t{Tile.Lon} * 1200 + c / step, std::int64_t{Tile.Lat + 1} * 1200 - r / step);
            if (Void && Void(r, c))
                h = THgtTile::Void;
            p[0] = static_cast<unsigned char>(static_cast<std::uint16_t>(h) >> 8);
            p[1] = static_cast<unsigned char>(h & 0xff);
            p += 2;
        }
    return bytes;
}

inline QString Write(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    if (file.open(QIODevice::WriteOnly))
        file.write(Bytes);
    return Path;
}

} // namespace HgtTestTiles
