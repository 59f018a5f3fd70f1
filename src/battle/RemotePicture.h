#pragma once

#include <functional>
#include <string>

namespace Platform::UI {
class Image;
}
namespace TuvraClient::Services {
class IGifProvider;
class IResourceProvider;
} // namespace TuvraClient::Services

namespace TuvraClient::Battle {

// Shows a downloaded picture in an image view: the bytes come from the resource provider, the texture
// from the picture decoder. A download or decoding that fails leaves the view's previous picture, and a
// view destroyed before its picture arrives is left alone.
class RemotePicture {
public:
    // Either provider may be null: no picture is ever shown then.
    RemotePicture(Services::IResourceProvider* resources, Services::IGifProvider* gifs)
        : _resources(resources), _gifs(gifs) {}

    // `shown` runs once the picture is in the view.
    void SetImage(const std::string& url, Platform::UI::Image& view, std::function<void()> shown = {}) const;

private:
    Services::IResourceProvider* _resources;
    Services::IGifProvider* _gifs;
};

} // namespace TuvraClient::Battle
