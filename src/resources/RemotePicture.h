#pragma once

#include <functional>
#include <string>

namespace Platform::UI {
class Image;
}
namespace TuvraClient::Services {

class IGifProvider;
class IResourceProvider;

// Shows a downloaded picture in an image view: the bytes come from the resource provider, the texture
// from the picture decoder. The view's object is activated when the picture arrives, so a view kept hidden
// until then never shows an empty frame. A download or decoding that fails leaves the view as it was, and
// a view destroyed before its picture arrives is left alone.
class RemotePicture {
public:
    // Either provider may be null: no picture is ever shown then.
    RemotePicture(IResourceProvider* resources, IGifProvider* gifs) : _resources(resources), _gifs(gifs) {}

    // `stillWanted`, when given, is asked once the picture is ready: false leaves the view alone (a view
    // redrawn for something else meanwhile).
    void SetImage(const std::string& url, Platform::UI::Image& view,
                  std::function<bool()> stillWanted = {}) const;

private:
    IResourceProvider* _resources;
    IGifProvider* _gifs;
};

} // namespace TuvraClient::Services
