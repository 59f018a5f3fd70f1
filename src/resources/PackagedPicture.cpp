/*
 * Reads, decodes and wraps a picture in one blocking call. Each step needs the result of the one
 * before, and the first that gives nothing ends the call with an empty picture.
 */
#include "resources/PackagedPicture.h"

#include "platform/common/Log.h"
#include "platform/render/texture/ImageDecoder.h"
#include "platform/render/texture/Texture.h"
#include "platform/storage/ResourceLocator.h"

#include <memory>
#include <string>

namespace TuvraClient::Services {

Platform::UI::Picture PackagedPicture::Load(const Platform::Storage::ResourceLocator& resources,
                                            std::string_view name) {
    // The name "packaged/icon_gold" becomes "packaged/icon_gold.png"; a name that already had the
    // ending would get it twice.
    const std::string file = std::string(name) + ".png";
    const std::optional<std::vector<std::uint8_t>> bytes = resources.LoadBytes(file);
    if (!bytes) {
        return {};
    }
    std::string error;
    // Not const, because the pixels are moved out of it into the texture below.
    std::optional<Platform::Render::DecodedImage> image =
        Platform::Render::ImageDecoder::DecodePng(*bytes, error);
    if (!image) {
        Platform::Log::Warning("resources: the picture \"" + file + "\" is not a readable PNG: " + error);
        return {};
    }
    auto texture =
        std::make_shared<Platform::Render::Texture>(image->Width, image->Height, std::move(image->Rgba));
    return Platform::UI::Picture::FromImage(std::move(texture));
}

} // namespace TuvraClient::Services
