/*
 * Reads and writes whole RGBA pictures through libpng and can turn their row order over, reporting
 * failures through a message instead of an exception from libpng.
 */
#include "platform/render/PngImage.h"

#include <algorithm>
#include <png.h>

namespace Platform::Render {

std::optional<PngImage> PngImage::Load(const std::filesystem::path& path, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = path.string() + ": " + image.message;
        return std::nullopt;
    }
    // Set after the header is read, this makes libpng convert whatever the file stores to RGBA.
    // PNG_IMAGE_SIZE depends on it, so it must come before the resize.
    image.format = PNG_FORMAT_RGBA;
    PngImage result;
    result.Width = static_cast<int>(image.width);
    result.Height = static_cast<int>(image.height);
    result.Rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, result.Rgba.data(), 0, nullptr) == 0) {
        error = path.string() + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

bool PngImage::Save(const std::filesystem::path& path, std::string& error) const {
    // Width is widened before multiplying so the product is not computed in int; a 2 by 3 picture
    // must hold exactly 24 bytes.
    if (Width <= 0 || Height <= 0 || Rgba.size() != static_cast<std::size_t>(Width) * Height * 4) {
        error = "no picture to write";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(Width);
    image.height = static_cast<png_uint_32>(Height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, Rgba.data(), 0, nullptr) == 0) {
        error = path.string() + ": " + image.message;
        return false;
    }
    return true;
}

void PngImage::FlipRows() {
    const auto stride = static_cast<std::ptrdiff_t>(Width) * 4;
    // The middle row of an odd height stays put: with 5 rows, 0 swaps with 4 and 1 with 3. A
    // height of 0 or 1 swaps nothing.
    for (int top = 0, bottom = Height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(Rgba.begin() + top * stride, Rgba.begin() + (top + 1) * stride,
                         Rgba.begin() + bottom * stride);
    }
}

} // namespace Platform::Render
