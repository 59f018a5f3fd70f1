#pragma once

#include <functional>

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class AsyncProvider;
class ColorPalette;
} // namespace Platform::Scene
namespace TuvraClient::Battle {
class BattleController;
}
namespace TuvraClient::Services {
class IAppLogger;
}
namespace TuvraClient::UI {
class UIInstaller;
}

namespace TuvraClient::Base {

class AppController;
class GameScene;
struct AppConfig;
struct ClientBindings;

// Composes the battle: the one battle controller over the session and the magic panel, the battle panel
// wired to it, and the battle field view. This is the one place the field view is chosen.
class BattleInstaller {
public:
    struct Dependencies {
        GameScene& Scene;
        ClientBindings& Bindings;
        UI::UIInstaller& Panels;
        Platform::Scene::AsyncProvider& Async;
        Services::IAppLogger& Logger;
        const AppConfig& Config;
        // The colours the flat field is drawn in.
        const Platform::Scene::ColorPalette& Palette;
        // Hands the field in the world the controller and the rest it needs; called instead of
        // constructing the flat field when the launcher's choice bound the field in the world.
        std::function<void(Battle::BattleController&)> WorldField;
    };

    // Needs the bindings' session, states, input, controller and pictures composed already.
    static Battle::BattleController& Install(const Dependencies& dependencies);
};

} // namespace TuvraClient::Base
