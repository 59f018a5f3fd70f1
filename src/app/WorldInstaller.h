#pragma once

namespace Platform::Scene {
class AsyncProvider;
}
namespace Platform::Storage {
class ResourceLocator;
}
namespace Environment::Weather {
class IManagerSeasonsYear;
}
namespace Environment::Map {
class MountainsProvider;
}
namespace TuvraClient::Gameplay {
class GameplaySettingsInstaller;
class ILocalPlayerController;
} // namespace TuvraClient::Gameplay
namespace TuvraClient::Gameplay::Sailing {
class ISailingController;
}
namespace TuvraClient::Network {
class SessionController;
}
namespace TuvraClient::Services {
class IAppLogger;
}
namespace TuvraClient::UI {
class IMapPanel;
class IUIOverlay;
} // namespace TuvraClient::UI

namespace TuvraClient::Base {

class GameScene;
struct AppSettings;
class WorldMap;
class WorldTemplates;

// Composes the world the controller keeps around the player: the map provider with the packaged map
// list, the tile factory, the five map object factories with their packaged preset tables, the
// buildings of the central map, the mountains of the packaged list, and the world map that drives them.
class WorldInstaller {
public:
    // The wind every map's vegetation sways in, and the central map's forest glade whose look the digit
    // keys 1, 2 and 3 switch (summer, autumn, winter); the glade is shown with the central map's buildings.
    static constexpr const char* WindTemplate = "scenery/wind";
    static constexpr const char* ForestGladeTemplate = "scenery/forest_glade";

    struct Dependencies {
        GameScene& Scene;
        WorldTemplates& Templates;
        const Platform::Storage::ResourceLocator& Resources;
        Services::IAppLogger& Logger;
        Platform::Scene::AsyncProvider& Async;
        Network::SessionController& Session;
        const AppSettings& Settings;
        Gameplay::ILocalPlayerController& LocalPlayer;
        Gameplay::Sailing::ISailingController& Sailing;
        const Environment::Weather::IManagerSeasonsYear& Seasons;
        Environment::Map::MountainsProvider& Mountains;
        // The factories' settings.
        const Gameplay::GameplaySettingsInstaller& GameplaySettings;
        UI::IUIOverlay& Overlay;
        UI::IMapPanel& MapPanel;
    };

    // Throws when the packaged map list or the first map does not load (there is no world without them);
    // missing object presets or buildings are logged and leave those parts out.
    static WorldMap& Install(const Dependencies& parts);
};

} // namespace TuvraClient::Base
