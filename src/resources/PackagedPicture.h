#pragma once

#include "platform/ui/Picture.h"

#include <string_view>

namespace Platform::Storage {
class ResourceLocator;
}

namespace TuvraClient::Services {

// A PNG picture the client carries with it (in its assets or generated folder), decoded into a texture
// the interface can show without a window yet.
class PackagedPicture {
public:
    // `name` without ".png" ("packaged/icon_gold"). A missing or unreadable picture is logged and gives
    // an empty picture.
    static Platform::UI::Picture Load(const Platform::Storage::ResourceLocator& resources,
                                      std::string_view name);
};

} // namespace TuvraClient::Services
