#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// A terrain height grid of 1/1200 degree cells, held whole in memory.
//
// File layout, little-endian, packed: Version u8, LatLonMul u16, Left i32, Top i32,
// Right i32, Bottom i32, EleMul u8, then signed 16-bit heights row by row from the
// southernmost row, each row from west to east. Left..Right and Bottom..Top are cell
// indices in 1/1200 degree; a stored value divided by EleMul is metres.
class TKxFormatElevation {
public:
    static constexpr int CellsPerDegree = 1200;
    static constexpr int HeaderSize = 20;

    // Replaces the grid with the file. On failure throws EKxError
    // "Error loading elevation grid file <name>" and keeps the previous grid.
    void LoadFromFile(const QString &FileName);

    // True when the file holds a whole grid: a header naming at least one cell, a non-zero
    // EleMul, and every cell the header promises. Reads only the header.
    static bool IsWholeGridFile(const QString &FileName);

    // Height in metres of the cell holding the point, 0 outside the grid or with no grid.
    // A cell beyond the end of a truncated file reports once and disables the grid.
    float GetEleForLatLon(float Lon, float Lat);

    bool Loaded() const { return FLoaded; }
    std::uint8_t Version() const { return FVersion; }
    std::uint16_t LatLonMul() const { return FLatLonMul; }
    std::int32_t Left() const { return FLeft; }
    std::int32_t Right() const { return FRight; }
    std::int32_t Top() const { return FTop; }
    std::int32_t Bottom() const { return FBottom; }
    std::uint8_t EleMul() const { return FEleMul; }
    std::int64_t MatrixWidth() const { return FMatrixWidth; }
    std::int64_t MatrixWidth2() const { return FMatrixWidth2; }
    std::int64_t MatrixHeight() const { return FMatrixHeight; }
    std::int64_t MatrixStart() const { return FMatrixStart; }

private:
    void ReportLookupProblem(std::int64_t offset, std::int64_t row, std::int64_t column);

    std::vector<std::uint8_t> FData;
    std::uint8_t FVersion = 0;
    std::uint16_t FLatLonMul = 0;
    std::int32_t FLeft = 0;
    std::int32_t FRight = 0;
    std::int32_t FTop = 0;
    std::int32_t FBottom = 0;
    std::uint8_t FEleMul = 0;
    // Derived sizes are 64-bit so that a crafted header cannot overflow them.
    std::int64_t FMatrixWidth = 0;
    std::int64_t FMatrixWidth2 = 0;
    std::int64_t FMatrixHeight = 0;
    std::int64_t FMatrixStart = 0;
    bool FLoaded = false;
};
