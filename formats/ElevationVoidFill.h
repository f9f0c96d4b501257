#pragma once

#include <cstddef>
#include <cstdint>

// Fills the voids (-32768) of a square block of Size x Size heights, rows Stride apart, from
// the valid heights around them: first along each row, linearly between the nearest valid
// heights on both sides (or from the one side that has any), then the same along each column
// for rows that had none. Returns the number of heights filled; a block without any valid
// height stays as it is.
std::int64_t FillElevationVoids(std::int16_t *Block, std::ptrdiff_t Stride, int Size);
