#pragma once

#include <cstdint>
#include <string>

namespace Platform::UI {

// What an image shows: a packaged picture by name, or a texture made at run time (a decoded download)
// by the id its texture store gave it. Both empty shows nothing but the tint.
struct Picture {
    std::string Name;
    std::uint64_t TextureId = 0;

    bool IsEmpty() const { return Name.empty() && TextureId == 0; }
    static Picture Named(std::string name) { return {std::move(name), 0}; }
    static Picture FromTexture(std::uint64_t id) { return {{}, id}; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

} // namespace Platform::UI
