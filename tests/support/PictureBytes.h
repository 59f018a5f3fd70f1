#pragma once

// Picture files made in memory for tests, written with the same libraries the client reads them with.

#include <array>
#include <cstdint>
#include <gif_lib.h>
#include <png.h>
#include <stdexcept>
#include <vector>

namespace TuvraTests {

using Bytes = std::vector<std::uint8_t>;
using Rgba = std::array<std::uint8_t, 4>;

// A PNG of one colour, with the pixel at (0, 0) in `corner`.
inline Bytes SolidPng(int width, int height, Rgba colour, Rgba corner) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        const Rgba& pixel = i == 0 ? corner : colour;
        pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Bytes bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error("test PNG not written");
    }
    bytes.resize(size);
    return bytes;
}

// An animated GIF: frame i fills the whole screen with palette entry i + 1, except the pixel at (0, 0),
// which is palette entry 0, the transparent colour of every frame's graphics control block.
// Palette: 0 black (transparent), 1 red, 2 blue, 3 green.
inline Bytes StripedGif(int width, int height, int frames) {
    Bytes bytes;
    auto write = [](GifFileType* gif, const GifByteType* data, int length) {
        auto* out = static_cast<Bytes*>(gif->UserData);
        out->insert(out->end(), data, data + length);
        return length;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, write, &error);
    const GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    ColorMapObject* palette = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, palette);
    for (int frame = 0; frame < frames; ++frame) {
        GraphicsControlBlock control{};
        control.DelayTime = 10;
        control.TransparentColor = 0;
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
        std::vector<GifPixelType> row(static_cast<std::size_t>(width));
        for (int y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), static_cast<GifPixelType>(1 + frame % 3));
            if (y == 0) {
                row[0] = 0;
            }
            EGifPutLine(gif, row.data(), width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(palette);
    return bytes;
}

} // namespace TuvraTests
