#pragma once

#include "resources/IGifProvider.h"

namespace Platform::Scene {
class AsyncProvider;
}

namespace TuvraClient::Services {

class IAppLogger;

// Textures from downloaded pictures. PNG (told by its first byte) is decoded and called back inside the
// call; anything else is read as a GIF in a routine and called back in a later frame with its first
// frame only (delays and looping are not used). Empty bytes are logged and never called back, nor are
// bytes that decode as neither. Nothing is cached: every call decodes again.
class GifProvider final : public IGifProvider {
public:
    static constexpr const char* NoDataMessage = "Can't build gif: no data provided.";

    GifProvider(IAppLogger& logger, Platform::Scene::AsyncProvider& asyncProvider);

    void BuildGif(const ByteArray& bytes,
                  std::function<void(std::shared_ptr<Platform::Render::Texture>)> callback) override;

private:
    void LoadPng(const ByteArray& bytes,
                 const std::function<void(std::shared_ptr<Platform::Render::Texture>)>& callback) const;

    IAppLogger& _logger;
    Platform::Scene::AsyncProvider& _asyncProvider;
};

} // namespace TuvraClient::Services
