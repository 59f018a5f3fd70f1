#pragma once

#include "platform/render/texture/Texture.h"
#include "resources/IGifProvider.h"
#include "resources/IResourceProvider.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace PanelTests {

// Downloads answer at once: a known address gives some bytes, any other a failure (no bytes).
class InstantResources final : public TuvraClient::Services::IResourceProvider {
public:
    void GetResource(const std::string& url,
                     std::function<void(const TuvraClient::Services::ByteArray&)> callback) override {
        Asked.push_back(url);
        callback(Known.contains(url) ? TuvraClient::Services::ByteArray{1, 2, 3}
                                     : TuvraClient::Services::ByteArray{});
    }
    std::vector<std::string> Asked;
    std::set<std::string> Known;
};

// Any bytes make a 2 x 2 texture; none make nothing.
class InstantGifs final : public TuvraClient::Services::IGifProvider {
public:
    void BuildGif(const TuvraClient::Services::ByteArray& bytes,
                  std::function<void(std::shared_ptr<Platform::Render::Texture>)> callback) override {
        callback(bytes.empty()
                     ? nullptr
                     : std::make_shared<Platform::Render::Texture>(2, 2, std::vector<std::uint8_t>(16)));
    }
};

} // namespace PanelTests
