#include "ElevationVoidFill.h"

#include "HgtTile.h"

#include <cmath>

namespace {
// Fills the voids of one line of Count heights, Step apart: linearly between the nearest
// valid heights on both sides, and with OneSided also runs that reach an end of the line,
// from the one valid height they have.
std::int64_t FillLine(std::int16_t *Line, std::ptrdiff_t Step, int Count, bool OneSided)
{
    auto at = [&](int i) -> std::int16_t & { return Line[i * Step]; };
    std::int64_t filled = 0;
    int i = 0;
    while (i < Count) {
        if (at(i) != THgtTile::Void) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < Count && at(i) == THgtTile::Void)
            ++i;
        const int before = first - 1, after = i; // valid neighbours, when inside the line
        const bool both = before >= 0 && after < Count;
        if (!both && (!OneSided || (before < 0 && after >= Count)))
            continue;
        for (int j = first; j < after; ++j) {
            if (before < 0)
                at(j) = at(after);
            else if (after >= Count)
                at(j) = at(before);
            else {
                const double t = static_cast<double>(j - before) / (after - before);
                at(j) = static_cast<std::int16_t>(std::lround(at(before) + t * (at(after) - at(before))));
            }
        }
        filled += after - first;
    }
    return filled;
}

std::int64_t CountVoids(const std::int16_t *Block, std::ptrdiff_t Stride, int Size)
{
    std::int64_t voids = 0;
    for (int row = 0; row < Size; ++row)
        for (int column = 0; column < Size; ++column)
            voids += Block[row * Stride + column] == THgtTile::Void;
    return voids;
}
} // namespace

std::int64_t FillElevationVoids(std::int16_t *Block, std::ptrdiff_t Stride, int Size)
{
    const std::int64_t voids = CountVoids(Block, Stride, Size);
    std::int64_t filled = 0;
    // Interpolation between heights on both sides, in either direction, beats copying the
    // one height at the end of a run; passes stop once nothing is left, as the column passes
    // walk memory across rows.
    for (const bool oneSided : {false, true}) {
        for (int row = 0; row < Size && filled < voids; ++row)
            filled += FillLine(Block + row * Stride, 1, Size, oneSided);
        for (int column = 0; column < Size && filled < voids; ++column)
            filled += FillLine(Block + column, Stride, Size, oneSided);
    }
    return filled;
}
