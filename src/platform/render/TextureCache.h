#pragma once

#include "platform/render/texture/Texture.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform::Render {

// GL textures of packaged pictures, loaded on first use. A material's texture name is a path under
// the assets folder, with ".png" added when it has no extension ("Textures/grass" reads
// assets/Textures/grass.png); a bare name the assets lack is looked up among the pictures the build draws,
// in the "pictures" folder beside the assets. Run-time textures (decoded downloads) are uploaded on first use
// and deleted once nothing else holds them. Needs a current GL context; textures live as long as the cache.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path assetsFolder);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The GL texture for `name`, or 0 when it can't be loaded (logged once per name; drawn untextured).
    unsigned Get(std::string_view name);
    // True for a texture read from a picture file: its rows are stored bottom up, as GL samples them in
    // the scene, so a flat picture drawn top down must swap its v.
    bool IsFromFile(std::string_view name) const {
        return !_external.contains(name) && _textures.contains(name);
    }
    // Names a texture made elsewhere (a camera's render texture), which the cache never deletes; a later
    // call replaces it.
    void SetExternal(std::string_view name, unsigned texture);
    // The GL texture of a run-time texture, uploaded the first time it is asked for.
    unsigned Get(const std::shared_ptr<const Texture>& texture);
    // Draws every texture at 1 / 2^limit of its size (0 to QualitySettings::MaxTextureLimit) by starting
    // its mipmap chain lower down; a change applies to the textures already loaded.
    void SetSizeLimit(int limit);

private:
    struct Uploaded {
        std::weak_ptr<const Texture> Source;
        unsigned Gl = 0;
    };

    unsigned Load(const std::string& name) const;
    // Deletes the GL copies of run-time textures nobody holds any more.
    void DropReleased();

    std::map<std::uint64_t, Uploaded> _uploaded;

    std::filesystem::path _assetsFolder;
    static void ApplySizeLimit(unsigned texture, int limit);

    std::map<std::string, unsigned, std::less<>> _textures;
    std::map<std::string, unsigned, std::less<>> _external;
    int _sizeLimit = 0;
};

} // namespace Platform::Render
