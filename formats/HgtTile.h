#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// One SRTM tile: big-endian signed 16-bit heights, rows from north to south, covering one
// degree square whose south-west corner its name gives ("N48E017" = 48..49 N, 17..18 E).
// Neighbours share their edge rows and columns.
struct THgtTile {
    static constexpr std::int16_t Void = -32768;
    static constexpr int Samples3 = 1201; // 3 arc-seconds
    static constexpr int Samples1 = 3601; // 1 arc-second

    int Lat = 0; // south edge, degrees
    int Lon = 0; // west edge, degrees

    // "N48E017", in either case, with or without a ".hgt" ending; none for anything else,
    // including corners outside -90..89 and -180..179.
    static std::optional<THgtTile> FromName(QStringView Name);
    // Samples per side for a tile of that many bytes: 1201 or 3601, or 0 when no tile has it.
    static int SamplesForSize(std::int64_t Bytes);
    static constexpr std::int64_t BytesFor(int Samples) { return std::int64_t{2} * Samples * Samples; }

    QString Name() const;
};
