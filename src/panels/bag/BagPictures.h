#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform::Render {
class Texture;
}
namespace TuvraClient::Services {
class IGifProvider;
class IResourceProvider;
} // namespace TuvraClient::Services

namespace TuvraClient::UI::Bag {

// The bag's downloaded pictures: the bytes from the resource provider, decoded by the picture decoder.
// `ready` runs only with a picture that arrived and decoded; a failure never calls it.
class BagPictures {
public:
    using Ready = std::function<void(std::shared_ptr<const Platform::Render::Texture>)>;

    // Either provider may be null: no picture ever arrives then.
    BagPictures(Services::IResourceProvider* resources, Services::IGifProvider* gifs)
        : _resources(resources), _gifs(gifs) {}

    void Fetch(const std::string& url, Ready ready) const;

private:
    Services::IResourceProvider* _resources;
    Services::IGifProvider* _gifs;
};

} // namespace TuvraClient::UI::Bag
