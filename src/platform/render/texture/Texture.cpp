/*
 * Gives each texture its own id and refuses pixels that don't fill the stated size exactly.
 */
#include "platform/render/texture/Texture.h"

#include <atomic>
#include <stdexcept>

namespace Platform::Render {
namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: only the number must be unique, even across threads.
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _id(NextTextureId()), _width(width), _height(height), _rgba(std::move(rgba)) {
    // Tested first, as a negative side would turn huge in the cast.
    if (width <= 0 || height <= 0 ||
        _rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("Texture: pixel count does not match the size");
    }
}

} // namespace Platform::Render
