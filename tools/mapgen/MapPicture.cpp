#include "tools/mapgen/MapPicture.h"

#include <png.h>
#include <stdexcept>
#include <vector>

namespace Tuvra::Tools {

MapPicture::MapPicture(const Palette& palette) : _sand(palette.Color("sand")) {
    const Rgb grass = palette.Color("grass.summer");
    const Rgb shallow = palette.Color("water.shallow");
    // Roads in their darker edge colour: a tile is two pixels, and the lighter road colour fades into the
    // grass at the map panel's scale.
    const Rgb road = palette.Color("road.edge");
    _kindColors = {
        grass,
        Palette::Mix(grass, palette.Color("meadow.flower.a"), 0.3),
        palette.Color("forest.floor.summer"),
        _sand,
        palette.Color("rock.ground"),
        road,
        road,
        road,
        road,
        road,
        palette.Color("water.deep"),
        shallow,
        shallow,
        shallow,
        shallow,
        shallow,
        shallow,
        palette.Color("plaza"),
        palette.Color("field"),
    };
}

// The sub-pixel (subX, subZ) of a tile, both 0 or 1 with z = 1 the northern half; shore tiles draw their
// land quarter or half in sand after turning the quarter back to the tile's frame at direction 0.
Rgb MapPicture::PixelOf(const Tile& tile, int subX, int subZ) const {
    const Rgb water = _kindColors[static_cast<std::size_t>(tile.Kind)];
    if (tile.Kind != TileKind::ShoreStraight && tile.Kind != TileKind::ShoreOuterCorner &&
        tile.Kind != TileKind::ShoreInnerCorner) {
        return water;
    }
    // Quarters clockwise from north-east: NE 0, SE 1, SW 2, NW 3; turning the tile by d moves quarter q
    // to q + d / 90, so the tile's own quarter is the picture's quarter minus that.
    const int quarter = subX == 1 ? (subZ == 1 ? 0 : 1) : (subZ == 1 ? 3 : 2);
    const int own = ((quarter - tile.Direction / 90) % 4 + 4) % 4;
    bool land = false;
    switch (tile.Kind) {
    case TileKind::ShoreStraight:
        land = own == 1 || own == 2; // the southern half
        break;
    case TileKind::ShoreOuterCorner:
        land = own == 2;
        break;
    default:
        land = own != 0;
        break;
    }
    return land ? _sand : water;
}

void MapPicture::Write(const TileGrid& grid, const std::filesystem::path& file) const {
    const int side = TileGrid::Size * PixelsPerTile;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 3);
    for (int row = 0; row < side; ++row) {
        const int z = TileGrid::Max - row / PixelsPerTile;
        const int subZ = (PixelsPerTile - 1 - row % PixelsPerTile) * 2 / PixelsPerTile;
        for (int column = 0; column < side; ++column) {
            const int x = TileGrid::Min + column / PixelsPerTile;
            const int subX = (column % PixelsPerTile) * 2 / PixelsPerTile;
            const Rgb color = PixelOf(grid.At(x, z), subX, subZ);
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(row) * side + column) * 3];
            pixel[0] = color[0];
            pixel[1] = color[1];
            pixel[2] = color[2];
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(side);
    image.height = static_cast<png_uint_32>(side);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
    }
}

} // namespace Tuvra::Tools
