/*
 * Turns textures into GL names, uploading each on first use and answering later requests from
 * maps. Pictures asked for by name are loaded from files and kept until the cache dies; Texture
 * objects are tracked by id and dropped some time after their last owner lets go; external names
 * are only passed through. A result of 0 means no texture. Uploads and deletions need a current GL
 * context, the destructor's included.
 */
#include "platform/render/TextureCache.h"

#include "platform/common/Log.h"
#include "platform/render/PngImage.h"
#include "platform/scene/QualitySettings.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <system_error>

namespace Platform::Render {

TextureCache::TextureCache(std::filesystem::path assetsFolder) : _assetsFolder(std::move(assetsFolder)) {}

TextureCache::~TextureCache() {
    for (const auto& [name, texture] : _textures) {
        // Failed loads are cached as 0 and have nothing to delete. External textures are left out
        // because the cache does not own them.
        if (texture != 0) {
            glDeleteTextures(1, &texture);
        }
    }
    for (const auto& [id, uploaded] : _uploaded) {
        glDeleteTextures(1, &uploaded.Gl);
    }
}

// Filter and wrap are read only at the first upload; later calls with the same id return the
// existing GL texture.
unsigned TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (texture == nullptr) {
        return 0;
    }
    if (auto found = _uploaded.find(texture->Id()); found != _uploaded.end()) {
        return found->second.Gl;
    }
    // Released textures are looked for only when a new one is uploaded, so a hit costs just the
    // lookup.
    DropReleased();
    const GLint filter = texture->Filter == TextureFilter::Bilinear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = texture->Wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GLuint gl = 0;
    glGenTextures(1, &gl);
    glBindTexture(GL_TEXTURE_2D, gl);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Uploaded top row first: the UI reads textures with v running down from the first row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->Rgba().data());
    // No mipmaps are made here, and GL's default minifying filter needs them; without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The cache keeps a reference that can expire, so it does not hold the Texture alive.
    _uploaded.emplace(texture->Id(), Uploaded{texture, gl});
    return gl;
}

void TextureCache::DropReleased() {
    std::erase_if(_uploaded, [](const auto& entry) {
        if (!entry.second.Source.expired()) {
            return false;
        }
        glDeleteTextures(1, &entry.second.Gl);
        return true;
    });
}

// An external texture wins over a file of the same name, even one already loaded.
unsigned TextureCache::Get(std::string_view name) {
    if (auto found = _external.find(name); found != _external.end()) {
        return found->second;
    }
    if (auto found = _textures.find(name); found != _textures.end()) {
        return found->second;
    }
    const std::string key(name);
    const unsigned texture = Load(key);
    // A failure is stored too, so a missing file is tried and logged once, not every frame.
    _textures.emplace(key, texture);
    return texture;
}

void TextureCache::SetExternal(std::string_view name, unsigned texture) {
    if (auto found = _external.find(name); found != _external.end()) {
        found->second = texture;
        return;
    }
    _external.emplace(std::string(name), texture);
}

// Changes the detail of the textures loaded by name, which have mipmaps. The pixels stay in GL, so
// raising or lowering the limit reloads nothing.
void TextureCache::SetSizeLimit(int limit) {
    limit = std::clamp(limit, 0, Scene::QualitySettings::MaxTextureLimit);
    if (limit == _sizeLimit) {
        return;
    }
    _sizeLimit = limit;
    for (const auto& entry : _textures) {
        if (entry.second != 0) {
            ApplySizeLimit(entry.second, limit);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The limit is the first mipmap level GL may sample: with 2, a 1024 x 1024 picture is drawn from
// its 256 x 256 level. Leaves the texture bound, so callers unbind it.
void TextureCache::ApplySizeLimit(unsigned texture, int limit) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, limit);
}

unsigned TextureCache::Load(const std::string& name) const {
    const std::filesystem::path relative(name);
    // Two dots in a row are refused anywhere in the name, not only as a folder of their own.
    if (relative.empty() || relative.is_absolute() || name.find("..") != std::string::npos) {
        Log::Warning("TextureCache: refused texture name '" + name + "'");
        return 0;
    }
    std::filesystem::path file = _assetsFolder / relative;
    if (!relative.has_extension()) {
        file += ".png";
    }
    // The pictures the build draws lie beside the assets ("unknown_item" reads pictures/unknown_item.png).
    if (std::error_code ignored; !std::filesystem::exists(file, ignored) && !relative.has_extension()) {
        const std::filesystem::path drawn = _assetsFolder.parent_path() / "pictures" / (name + ".png");
        if (std::filesystem::exists(drawn, ignored)) {
            file = drawn;
        }
    }
    std::string error;
    std::optional<PngImage> image = PngImage::Load(file, error);
    if (!image) {
        Log::Warning("TextureCache: texture '" + name + "' not loaded: " + error);
        return 0;
    }
    // Puts the bottom row first, so v runs up the picture, unlike the uploads from Texture
    // objects.
    image->FlipRows();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->Width, image->Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->Rgba.data());
    // Both the minifying filter below and the size limit rely on these levels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // SetSizeLimit only reaches textures already in the map, so a new one takes the current limit
    // here.
    ApplySizeLimit(texture, _sizeLimit);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace Platform::Render
