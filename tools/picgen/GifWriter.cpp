/*
 * Encodes cairo surfaces as a looping GIF through giflib. Write opens the file, sends the screen
 * description and the loop block, then hands each surface to PutFrame, which has Quantise turn it
 * into indices and a colour table before sending it. The file is a stream, so the order of these
 * calls is the order of the blocks in it. Failures are thrown as exceptions, and the GifFile
 * handle closes the file on the way out.
 */
#include "tools/picgen/GifWriter.h"

#include <array>
#include <cstdint>
#include <gif_lib.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace Tuvra::Tools {
namespace {

// Colours the quantiser may use; the index after them is the transparent one.
constexpr int QuantisedColors = 128;
// The quantiser gives out indices 0 to 127, so no opaque pixel can get this one.
constexpr int TransparentIndex = 255;
// A table of 128 entries would end at index 127; the transparent index needs the full 256.
constexpr int TableSize = 256;

// Runs when an exception unwinds, so a second error from closing is dropped. The normal end of
// Write closes the file itself and checks the result.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

[[noreturn]] void Fail(const std::filesystem::path& file, const char* step, int code) {
    throw std::runtime_error("cannot write " + file.string() + " (" + step + "): " + GifErrorString(code));
}

// One frame as giflib wants it: colour indices, and the colour table they index.
struct IndexedFrame {
    // Rows follow each other without padding, so row y starts at y * width.
    std::vector<GifByteType> Pixels;
    std::unique_ptr<ColorMapObject, MapFreer> Map;
};

IndexedFrame Quantise(cairo_surface_t* frame) {
    // Finishes pending drawing before the pixels are read straight from memory.
    cairo_surface_flush(frame);
    const int width = cairo_image_surface_get_width(frame);
    const int height = cairo_image_surface_get_height(frame);
    // In bytes, and possibly more than four times the width, so rows are found by it and not by
    // the width.
    const int stride = cairo_image_surface_get_stride(frame);
    const unsigned char* data = cairo_image_surface_get_data(frame);
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<GifByteType> red(count), green(count), blue(count);
    std::vector<bool> clear(count);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            const std::uint32_t argb = row[x];
            // Cairo stores ARGB32 as a native 32-bit number with alpha on top, so the shifts hold
            // for either byte order.
            const unsigned alpha = argb >> 24;
            clear[i] = alpha < 128;
            // Cairo keeps colours multiplied by alpha; the GIF wants them whole.
            auto whole = [alpha](unsigned premultiplied) {
                // For alpha 128 a stored 64 becomes 64 * 255 / 128 = 127. Alpha 0 is set apart to
                // avoid dividing by zero.
                return static_cast<GifByteType>(alpha == 0 ? 0 : std::min(255u, premultiplied * 255 / alpha));
            };
            red[i] = whole((argb >> 16) & 0xff);
            green[i] = whole((argb >> 8) & 0xff);
            blue[i] = whole(argb & 0xff);
        }
    }
    IndexedFrame indexed{std::vector<GifByteType>(count), {GifMakeMapObject(TableSize, nullptr), MapFreer{}}};
    // Goes in as the limit; giflib writes back the number of colours it used.
    int colors = QuantisedColors;
    if (!indexed.Map ||
        GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &colors, red.data(),
                          green.data(), blue.data(), indexed.Pixels.data(), indexed.Map->Colors) != GIF_OK) {
        throw std::runtime_error("cannot quantise a GIF frame");
    }
    // Must follow the quantiser, which writes an index for every pixel and would overwrite the
    // marks.
    for (std::size_t i = 0; i < count; ++i) {
        if (clear[i]) {
            indexed.Pixels[i] = TransparentIndex;
        }
    }
    return indexed;
}

// Must run after the screen description and before the first frame.
void PutLooping(GifFileType* gif, const std::filesystem::path& file) {
    static constexpr std::array<GifByteType, 11> Application{'N', 'E', 'T', 'S', 'C', 'A',
                                                             'P', 'E', '2', '.', '0'};
    // The block's own number, then the loop count in two bytes, low byte first; a count of 0 means
    // no end.
    static constexpr std::array<GifByteType, 3> ForEver{1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, Application.size(), Application.data()) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, ForEver.size(), ForEver.data()) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR) {
        Fail(file, "loop extension", gif->Error);
    }
}

void PutFrame(GifFileType* gif, const std::filesystem::path& file, cairo_surface_t* frame, int delay) {
    const int width = cairo_image_surface_get_width(frame);
    const int height = cairo_image_surface_get_height(frame);
    // Not const, because EGifPutLine takes a pointer to changeable pixels.
    IndexedFrame indexed = Quantise(frame);
    GraphicsControlBlock control{};
    // Without this, the previous frame would show through the transparent pixels of the next.
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    // In hundredths of a second: 10 gives ten frames a second.
    control.DelayTime = delay;
    control.TransparentColor = TransparentIndex;
    std::array<GifByteType, 4> extension{};
    const auto length = EGifGCBToExtension(&control, extension.data());
    // A control block applies to the image that follows it, so it goes before the image
    // description.
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension.data()) ==
        GIF_ERROR) {
        Fail(file, "graphics control block", gif->Error);
    }
    if (EGifPutImageDesc(gif, 0, 0, width, height, false, indexed.Map.get()) == GIF_ERROR) {
        Fail(file, "image description", gif->Error);
    }
    for (int y = 0; y < height; ++y) {
        if (EGifPutLine(gif, indexed.Pixels.data() + static_cast<std::ptrdiff_t>(y) * width, width) ==
            GIF_ERROR) {
            Fail(file, "pixels", gif->Error);
        }
    }
}

} // namespace

void GifWriter::Write(const std::filesystem::path& file, const std::vector<cairo_surface_t*>& frames,
                      int delayCentiseconds) {
    // The first frame gives the screen its size, so there must be one.
    if (frames.empty()) {
        throw std::runtime_error("cannot write " + file.string() + ": no frames");
    }
    int error = 0;
    GifFile gif(EGifOpenFileName(file.c_str(), false, &error));
    if (!gif) {
        Fail(file, "open", error);
    }
    // The loop and control blocks belong to GIF89, and the version is written with the screen
    // description, so it is set first.
    EGifSetGifVersion(gif.get(), true);
    const int width = cairo_image_surface_get_width(frames.front());
    const int height = cairo_image_surface_get_height(frames.front());
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, nullptr) == GIF_ERROR) {
        Fail(file, "screen description", gif->Error);
    }
    PutLooping(gif.get(), file);
    for (cairo_surface_t* frame : frames) {
        PutFrame(gif.get(), file, frame, delayCentiseconds);
    }
    // EGifCloseFile frees the handle even when it fails. The pointer gives it up first so that it
    // is not closed twice, and the error comes back through a variable, not gif->Error.
    GifFileType* closing = gif.release();
    if (EGifCloseFile(closing, &error) == GIF_ERROR) {
        Fail(file, "close", error);
    }
}

} // namespace Tuvra::Tools
