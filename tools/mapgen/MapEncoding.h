#pragma once

#include "tools/mapgen/TileGrid.h"

#include <cstdint>
#include <vector>

namespace Tuvra::Tools {

// The map file of a grid: a 201 x 201 chunk header and every chunk, x-major, each chunk's 25 tiles row
// by row from its south-west corner.
std::vector<std::uint8_t> EncodeMap(const TileGrid& grid);

} // namespace Tuvra::Tools
