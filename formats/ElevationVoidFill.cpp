#include "ElevationVoidFill.h"

#include "HgtTile.h"

#include <cmath>

namespace {
// Fills the voids of one line of Count heights, Step apart.
std::int64_t FillLine(std::int16_t *Line, std::ptrdiff_t Step, int Count)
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
        if (before < 0 && after >= Count)
            return 0;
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
} // namespace

std::int64_t FillElevationVoids(std::int16_t *Block, std::ptrdiff_t Stride, int Size)
{
    std::int64_t filled = 0;
    bool voidRows = false;
    for (int row = 0; row < Size; ++row) {
        std::int16_t *line = Block + row * Stride;
        filled += FillLine(line, 1, Size);
        voidRows = voidRows || line[0] == THgtTile::Void;
    }
    if (!voidRows)
        return filled; // the column pass walks memory across rows: skip it when it has nothing to do
    for (int column = 0; column < Size; ++column)
        filled += FillLine(Block + column, Stride, Size);
    return filled;
}
