/*
 * Two routes end alike: the pixels of the decoded picture are moved into a shared texture and
 * handed to the callback. A failure on either route leaves only a log line, so a caller must not
 * wait for a call that may never come.
 */
#include "resources/GifProvider.h"

#include "core/log/IAppLogger.h"
#include "platform/common/Log.h"
#include "platform/render/texture/ImageDecoder.h"
#include "platform/render/texture/Texture.h"
#include "platform/scene/AsyncProvider.h"

namespace TuvraClient::Services {
namespace {

using Platform::Render::ImageDecoder;
using Platform::Render::Texture;
using TextureCallback = std::function<void(std::shared_ptr<Texture>)>;

constexpr std::uint8_t PngFirstByte = 0x89;

// Bytes and callback are taken by value: they live in the routine's own frame, while the reference
// given to BuildGif may be gone by the time the routine resumes.
Platform::Scene::Routine DecodeGif(ByteArray bytes, TextureCallback callback) {
    // The wait stands before the decoding, so neither its cost nor the callback falls inside
    // BuildGif.
    co_await Platform::Scene::WaitFrame{};
    std::string error;
    std::vector<Platform::Render::DecodedImage> frames = ImageDecoder::DecodeGif(bytes, error);
    if (frames.empty()) {
        Platform::Log::Info("GifProvider: no picture from " + std::to_string(bytes.size()) +
                            " bytes: " + error);
        co_return;
    }
    auto texture = std::make_shared<Texture>(frames.front().Width, frames.front().Height,
                                             std::move(frames.front().Rgba));
    texture->Filter = Platform::Render::TextureFilter::Bilinear;
    texture->Wrap = Platform::Render::TextureWrap::Clamp;
    callback(std::move(texture));
}

} // namespace

GifProvider::GifProvider(IAppLogger& logger, Platform::Scene::AsyncProvider& asyncProvider)
    : _logger(logger), _asyncProvider(asyncProvider) {}

void GifProvider::BuildGif(const ByteArray& bytes, TextureCallback callback) {
    if (bytes.empty()) {
        _logger.Log(NoDataMessage);
        return;
    }
    // Reading front() relies on the empty check above.
    if (bytes.front() == PngFirstByte) {
        LoadPng(bytes, callback);
        return;
    }
    _asyncProvider.StartAsync(DecodeGif(bytes, std::move(callback)));
}

void GifProvider::LoadPng(const ByteArray& bytes, const TextureCallback& callback) const {
    std::string error;
    std::optional<Platform::Render::DecodedImage> image = ImageDecoder::DecodePng(bytes, error);
    if (!image) {
        Platform::Log::Info("GifProvider: PNG not decoded: " + error);
        return;
    }
    auto texture = std::make_shared<Texture>(image->Width, image->Height, std::move(image->Rgba));
    // Only the PNG route turns mipmaps off, and only the GIF route sets filter and wrap.
    texture->MipMaps = false;
    callback(std::move(texture));
}

} // namespace TuvraClient::Services
