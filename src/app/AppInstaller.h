#pragma once

#include "app/ClientBindings.h"
#include "app/GameScene.h"

namespace Platform::Storage {
class ICredentialStore;
class ISettingsStore;
} // namespace Platform::Storage
namespace TuvraClient::Services {
class IAppLogger;
}

namespace TuvraClient::Base {

struct AppConfig;

// What the game scene is composed from: the process-wide configuration and services.
struct ClientServices {
    const AppConfig& Config;
    Services::IAppLogger& Logger;
    Platform::Storage::ISettingsStore& Settings;
    Platform::Storage::ICredentialStore& Credentials;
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
