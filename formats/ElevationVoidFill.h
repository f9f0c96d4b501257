#pragma once

#include <cstddef>
#include <cstdint>

// Fills the voids (-32768) of a square block of Size x Size heights, rows Stride apart, from
// the valid heights around them: linearly between the nearest valid heights on both sides
// of a run, along its row or else its column; a run that reaches the block's edge takes the
// one height next to it. Returns the number of heights filled; a block without any valid
// height stays as it is.
std::int64_t FillElevationVoids(std::int16_t *Block, std::ptrdiff_t Stride, int Size);
