#pragma once

#include <cstdint>
#include <vector>

namespace Platform::Render {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

// A picture made at run time (a decoded download): 8-bit RGBA pixels, rows from the top. It is plain
// memory, so the headless build holds it as it is; a window's renderer uploads it on first use and
// drops its copy once the last holder lets the texture go. Every texture gets an id of its own.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    std::uint64_t Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Rgba() const { return _rgba; }

    TextureFilter Filter = TextureFilter::Bilinear;
    TextureWrap Wrap = TextureWrap::Repeat;
    bool MipMaps = false;

private:
    std::uint64_t _id;
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
};

} // namespace Platform::Render
