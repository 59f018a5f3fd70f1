#pragma once

#include "platform/render/texture/Texture.h"
#include "resources/IGifProvider.h"
#include "resources/IResourceProvider.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace PanelTests {

// Downloads answer at once, or when released while Hold is on: a known address gives some bytes, any
// other a failure (no bytes).
class InstantResources final : public TuvraClient::Services::IResourceProvider {
public:
    using Callback = std::function<void(const TuvraClient::Services::ByteArray&)>;

    void GetResource(const std::string& url, Callback callback) override {
        Asked.push_back(url);
        auto answer = [this, url, callback = std::move(callback)] {
            callback(Known.contains(url) ? TuvraClient::Services::ByteArray{1, 2, 3}
                                         : TuvraClient::Services::ByteArray{});
        };
        if (Hold) {
            _held.push_back(std::move(answer));
        } else {
            answer();
        }
    }
    // Answers the held downloads, oldest first.
    void Release() {
        for (auto& answer : std::exchange(_held, {})) {
            answer();
        }
    }

    std::vector<std::string> Asked;
    std::set<std::string> Known;
    bool Hold = false;

private:
    std::vector<std::function<void()>> _held;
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
