#pragma once

namespace Platform::Net {
class HttpClient;
}
namespace Platform::Scene {
class AsyncProvider;
}
namespace Environment::Weather::TimeDay {
class LightOfWorld;
}
namespace TuvraClient::Services {
class IAppLogger;
class IGifProvider;
class IResourceProvider;
} // namespace TuvraClient::Services
namespace TuvraClient::UI {
class UIOverlay;
}

namespace TuvraClient::Base {

class GameScene;
struct AppConfig;

// What the game scene downloads and shows pictures with, and the day and night clock on the sun.
struct PictureServices {
    Platform::Net::HttpClient* Http = nullptr;
    Services::IResourceProvider* Resources = nullptr;
    Services::IGifProvider* Gifs = nullptr;
    // Null when the scene has no light to drive.
    Environment::Weather::TimeDay::LightOfWorld* Clock = nullptr;
};

// Composes the HTTP client (polled once per frame), the download cache, the picture decoder, and the
// clock with the sky that darkens with it. The sun must exist already (WorldView makes it).
class PicturesInstaller {
public:
    struct Dependencies {
        GameScene& Scene;
        Platform::Scene::AsyncProvider& Async;
        Services::IAppLogger& Logger;
        const AppConfig& Config;
        UI::UIOverlay& Overlay;
    };

    static PictureServices Install(const Dependencies& dependencies);
};

} // namespace TuvraClient::Base
