#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Platform::Render {

// GL textures of packaged pictures, loaded on first use. A material's texture name is a path under
// the assets folder, with ".png" added when it has no extension ("Textures/grass" reads
// assets/Textures/grass.png). Needs a current GL context; textures live as long as the cache.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path assetsFolder);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The GL texture for `name`, or 0 when it can't be loaded (logged once per name; drawn untextured).
    unsigned Get(std::string_view name);
    // Names a texture made elsewhere (a camera's render texture), which the cache never deletes; a later
    // call replaces it.
    void SetExternal(std::string_view name, unsigned texture);

private:
    unsigned Load(const std::string& name) const;

    std::filesystem::path _assetsFolder;
    std::map<std::string, unsigned, std::less<>> _textures;
    std::map<std::string, unsigned, std::less<>> _external;
};

} // namespace Platform::Render
