#pragma once

#include "platform/render/texture/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform::UI {

// What an image shows: a packaged picture by name, a texture made at run time (a decoded download,
// held as pixels and uploaded by the renderer when there is a window), or a texture the renderer already
// has, by its id. All empty shows nothing but the tint.
struct Picture {
    std::string Name;
    std::uint64_t TextureId = 0;
    std::shared_ptr<const Render::Texture> Image;

    bool IsEmpty() const { return Name.empty() && TextureId == 0 && Image == nullptr; }
    static Picture Named(std::string name) { return {std::move(name), 0, nullptr}; }
    static Picture FromTexture(std::uint64_t id) { return {{}, id, nullptr}; }
    static Picture FromImage(std::shared_ptr<const Render::Texture> image) {
        return {{}, 0, std::move(image)};
    }
    friend bool operator==(const Picture&, const Picture&) = default;
};

} // namespace Platform::UI
