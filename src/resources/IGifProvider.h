#pragma once

#include "resources/IResourceProvider.h"

#include <functional>
#include <memory>

namespace Platform::Render {
class Texture;
}

namespace TuvraClient::Services {

// A texture from downloaded PNG or GIF bytes.
class IGifProvider {
public:
    virtual ~IGifProvider() = default;
    virtual void BuildGif(const ByteArray& bytes,
                          std::function<void(std::shared_ptr<Platform::Render::Texture>)> callback) = 0;
};

} // namespace TuvraClient::Services
