#pragma once

#include "tools/mapgen/Palette.h"
#include "tools/mapgen/TileGrid.h"

#include <filesystem>

namespace Tuvra::Tools {

// A picture of a map for the map panel: PixelsPerTile x PixelsPerTile pixels a tile, north up, in the
// palette's summer colours. Shore tiles show their sand on the land side, so coasts read as in the world.
class MapPicture {
public:
    static constexpr int PixelsPerTile = 2;

    explicit MapPicture(const Palette& palette);

    // Throws std::runtime_error when the file cannot be written.
    void Write(const TileGrid& grid, const std::filesystem::path& file) const;

private:
    Rgb PixelOf(const Tile& tile, int subX, int subZ) const;

    std::array<Rgb, 19> _kindColors;
    Rgb _sand;
};

} // namespace Tuvra::Tools
