#pragma once

#include "app/ClientBindings.h"
#include "app/GameScene.h"

#include <functional>

namespace Platform::Input {
class InputFeed;
class InputState;
} // namespace Platform::Input
namespace Platform::Scene {
class Scene;
}
namespace Platform::UI {
class EventSystem;
}
namespace Platform {
class IScreenSaver;
}
namespace Platform::Storage {
class ICredentialStore;
class ISettingsStore;
class ResourceLocator;
} // namespace Platform::Storage
namespace TuvraClient::Services {
class IAppLogger;
}

namespace TuvraClient::Base {

class LoginHandover;

struct AppConfig;

// What the game scene is composed from: the process-wide configuration and services.
struct ClientServices {
    const AppConfig& Config;
    Services::IAppLogger& Logger;
    Platform::Storage::ISettingsStore& Settings;
    Platform::Storage::ICredentialStore& Credentials;
    // A windowed run's front end joins each scene's Input phase first (window events, canvas sizes),
    // before the input feed and the event system; empty for a headless run.
    std::function<void(Platform::Scene::Scene&, Platform::Input::InputFeed&)> AttachFrontEnd;
    // Then it is shown the scene's event system and input (for hover and pressed looks).
    std::function<void(const Platform::UI::EventSystem&, const Platform::Input::InputState&)> ShowPointer;
    // The packaged resources; null finds the assets folder from the program's location.
    const Platform::Storage::ResourceLocator* Resources = nullptr;
    // The window's screen saver, kept off while the game scene lives; null for a headless run.
    Platform::IScreenSaver* ScreenSaver = nullptr;
    // The window's fullscreen switch, for the settings pop-up's toggle; both empty without a window.
    std::function<void(bool)> SetFullscreen;
    std::function<bool()> IsFullscreen;
    // The launcher's battle view: 1 shows battles on the field in the world, anything else on the flat
    // field of the battle screen.
    int BattleType = 0;
    // Carries the login into a game scene loaded anew; null: a reloaded scene waits on the login panel.
    LoginHandover* Handover = nullptr;
};

// Declares the game scene's object graph: makes each long-lived object once, hands it its
// collaborators and registers it for Initialize, Tick and Dispose. Every frame the input feed and the
// UI event system run first (the Input phase), then the ticks in the order SessionController,
// MobileInputManager, AppController.
class AppInstaller {
public:
    static ClientBindings& InstallBindings(GameScene& scene, const ClientServices& services);
};

} // namespace TuvraClient::Base
