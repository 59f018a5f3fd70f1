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
    // Draws every texture at 1 / 2^limit of its size (0 to QualitySettings::MaxTextureLimit) by starting
    // its mipmap chain lower down; a change applies to the textures already loaded.
    void SetSizeLimit(int limit);

private:
    unsigned Load(const std::string& name) const;

    std::filesystem::path _assetsFolder;
    static void ApplySizeLimit(unsigned texture, int limit);

    std::map<std::string, unsigned, std::less<>> _textures;
    int _sizeLimit = 0;
};

} // namespace Platform::Render
