/*
 * Turns PNG or GIF bytes into RGBA pictures. A PNG is read in two steps, header then pixels, with
 * the size check between them, so the pixel buffer is allocated only for an accepted size. A GIF
 * is read whole through a memory callback, and its frames are then painted in turn on one shared
 * canvas. Each result is a copy of that canvas, taken before the frame's disposal prepares it for
 * the next one.
 */
#include "platform/render/texture/ImageDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <png.h>

namespace Platform::Render {
namespace {

constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// A huge unsigned PNG side is refused whatever the width of long: it arrives either as a large
// number or as a negative one.
bool SizeAccepted(long width, long height) {
    return width > 0 && height > 0 && width <= ImageDecoder::MaxSide && height <= ImageDecoder::MaxSide;
}

// giflib reads through this from the bytes in memory.
struct MemoryReader {
    std::span<const std::uint8_t> Bytes;
    std::size_t Offset = 0;
};

// Copies no more than what is left, so a cut-off file gives giflib a short count, which it reports
// as a read error. With 10 bytes left and 16 asked for, it copies 10 and Offset ends at the end of
// the bytes.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t left = reader->Bytes.size() - reader->Offset;
    const std::size_t count = std::min(left, static_cast<std::size_t>(std::max(length, 0)));
    std::memcpy(buffer, reader->Bytes.data() + reader->Offset, count);
    reader->Offset += count;
    return static_cast<int>(count);
}

// Closes the GIF on every return path of DecodeGif; the close's own error code is dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// Draws one frame of `gif` over `canvas` (the logical screen), skipping its transparent pixels and
// whatever lies outside the screen.
bool DrawFrame(const GifFileType& gif, int index, DecodedImage& canvas, std::string& error) {
    const SavedImage& frame = gif.SavedImages[index];
    const GifImageDesc& desc = frame.ImageDesc;
    // A frame's own colour table goes before the one shared by the whole file.
    const ColorMapObject* colours = desc.ColorMap != nullptr ? desc.ColorMap : gif.SColorMap;
    if (colours == nullptr || frame.RasterBits == nullptr) {
        error = "a GIF frame has no colour table";
        return false;
    }
    GraphicsControlBlock control{};
    // A frame without a graphics control block keeps this value, which no raster byte can equal,
    // so all its colours count as opaque.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(const_cast<GifFileType*>(&gif), index, &control);
    for (int y = 0; y < desc.Height; ++y) {
        const int canvasY = desc.Top + y;
        for (int x = 0; x < desc.Width; ++x) {
            const int canvasX = desc.Left + x;
            const int colour = frame.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
            // Skipped pixels keep what earlier frames left there. A raster byte can reach 255
            // while the table may hold only 16 colours, so the index is checked before the table
            // is read.
            if (colour == control.TransparentColor || colour >= colours->ColorCount ||
                canvasX >= canvas.Width || canvasY >= canvas.Height || canvasX < 0 || canvasY < 0) {
                continue;
            }
            const GifColorType& rgb = colours->Colors[colour];
            // On a canvas 100 pixels wide, the pixel at x 3, y 2 starts at byte (2 * 100 + 3) * 4
            // = 812.
            std::uint8_t* pixel =
                &canvas.Rgba[(static_cast<std::size_t>(canvasY) * canvas.Width + canvasX) * 4];
            pixel[0] = rgb.Red;
            pixel[1] = rgb.Green;
            pixel[2] = rgb.Blue;
            pixel[3] = 255;
        }
    }
    return true;
}

// Leaves the screen as the frame's disposal asks before the next frame is drawn.
void Dispose(const GifFileType& gif, int index, DecodedImage& canvas, const DecodedImage& before) {
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(const_cast<GifFileType*>(&gif), index, &control) != GIF_OK) {
        return;
    }
    // `before` is the canvas as it stood just before this frame was drawn, so the frame vanishes
    // without a trace.
    if (control.DisposalMode == DISPOSE_PREVIOUS) {
        canvas = before;
        return;
    }
    if (control.DisposalMode != DISPOSE_BACKGROUND) {
        return;
    }
    const GifImageDesc& desc = gif.SavedImages[index].ImageDesc;
    // Clears the frame's rectangle, cut to the screen, to transparent rather than to the file's
    // background colour. A frame 20 wide at Left 90 on a screen 100 wide clears columns 90 to 99.
    for (int y = std::max(desc.Top, 0); y < std::min(desc.Top + desc.Height, canvas.Height); ++y) {
        for (int x = std::max(desc.Left, 0); x < std::min(desc.Left + desc.Width, canvas.Width); ++x) {
            std::memset(&canvas.Rgba[(static_cast<std::size_t>(y) * canvas.Width + x) * 4], 0, 4);
        }
    }
}

} // namespace

bool ImageDecoder::LooksLikePng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= PngSignature.size() &&
           std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin());
}

std::optional<DecodedImage> ImageDecoder::DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    if (!SizeAccepted(image.width, image.height)) {
        error = "PNG size " + std::to_string(image.width) + " x " + std::to_string(image.height) + " refused";
        png_image_free(&image);
        return std::nullopt;
    }
    // Must be set before the size is computed and the pixels are read: PNG_IMAGE_SIZE takes 4
    // bytes per pixel from it (10 x 5 gives 200), and libpng converts other colour types to it.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    decoded.Rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, decoded.Rgba.data(), 0, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return decoded;
}

std::vector<DecodedImage> ImageDecoder::DecodeGif(std::span<const std::uint8_t> bytes, std::string& error) {
    MemoryReader reader{bytes};
    int code = 0;
    // Opening already reads the header through the callback. `reader` is declared before `gif`, so
    // it outlives the handle that points to it.
    GifFile gif(DGifOpen(&reader, ReadFromMemory, &code));
    if (!gif) {
        error = GifErrorString(code);
        return {};
    }
    if (DGifSlurp(gif.get()) != GIF_OK) {
        error = GifErrorString(gif->Error);
        return {};
    }
    if (!SizeAccepted(gif->SWidth, gif->SHeight)) {
        error = "GIF size " + std::to_string(gif->SWidth) + " x " + std::to_string(gif->SHeight) + " refused";
        return {};
    }
    DecodedImage canvas{gif->SWidth, gif->SHeight, {}};
    // All zero means transparent, so places no frame has painted stay see-through.
    canvas.Rgba.assign(static_cast<std::size_t>(canvas.Width) * canvas.Height * 4, 0);
    std::vector<DecodedImage> frames;
    for (int index = 0; index < gif->ImageCount; ++index) {
        const DecodedImage before = canvas;
        // One frame that can't be drawn discards the frames already finished.
        if (!DrawFrame(*gif, index, canvas, error)) {
            return {};
        }
        // Stored before Dispose, which may erase what this frame has just shown.
        frames.push_back(canvas);
        Dispose(*gif, index, canvas, before);
    }
    if (frames.empty()) {
        error = "the GIF has no frames";
    }
    return frames;
}

} // namespace Platform::Render
