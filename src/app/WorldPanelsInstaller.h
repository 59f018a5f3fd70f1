#pragma once

#include "platform/ui/Picture.h"

#include <functional>

namespace Platform::Scene {
class Clock;
}
namespace Platform::Storage {
class ResourceLocator;
}

namespace TuvraClient::Base {

class GameScene;
struct AppConfig;
struct ClientBindings;

// Composes the panels that answer the world: the container panel (a chest's contents), the quest panel
// (the academy's dialogue) and the map panel with a picture of each world map.
class WorldPanelsInstaller {
public:
    struct Dependencies {
        GameScene& Scene;
        ClientBindings& Bindings;
        const Platform::Storage::ResourceLocator& Resources;
        const AppConfig& Config;
        const Platform::Scene::Clock& Clock;
    };

    // Needs the bindings' session, states, world, player and pictures composed already.
    static void Install(const Dependencies& dependencies);

    // The packaged picture of a map of the packaged map list ("<map>.png" beside its data), by map
    // number, read when asked for; a map off the list or whose picture is missing gives an empty one.
    static std::function<Platform::UI::Picture(int map)>
    MapPictures(const Platform::Storage::ResourceLocator& resources);
};

} // namespace TuvraClient::Base
