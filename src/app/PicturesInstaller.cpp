/*
 * Builds the scene's picture services in dependency order: the HTTP client first, since both the
 * resource provider and the clock take it, then the cache, the providers and the clock. The result
 * holds plain pointers to objects made through the scene or attached to the sun, so its holder
 * must not delete them.
 */
#include "app/PicturesInstaller.h"

#include "app/DaylightSky.h"
#include "app/GameScene.h"
#include "core/config/AppConfig.h"
#include "environment/timeday/LightOfWorld.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "resources/GifProvider.h"
#include "resources/MemoryCacheProvider.h"
#include "resources/NetworkResourceProvider.h"

namespace TuvraClient::Base {

PictureServices PicturesInstaller::Install(const Dependencies& dependencies) {
    GameScene& scene = dependencies.Scene;
    auto& http = scene.MakeWorldBound<Platform::Net::HttpClient>();
    // Transfers move on once per frame, before the routines that wait for them.
    scene.World().AddFrameHook(Platform::Scene::FramePhase::Tick, [&http] { http.Poll(); });

    PictureServices services;
    services.Http = &http;
    auto& cache = scene.Make<Services::MemoryCacheProvider>();
    services.Resources = &scene.Make<Services::NetworkResourceProvider>(
        dependencies.Async, cache, dependencies.Logger, http,
        Services::PictureAddress(dependencies.Config.SiteAddress));
    services.Gifs = &scene.Make<Services::GifProvider>(dependencies.Logger, dependencies.Async);

    // The light is looked up once, here; without one, Clock stays null and no sky component is
    // added.
    if (auto* sun = Platform::Scene::Light::Main(scene.World())) {
        auto& clock = sun->gameObject().AddComponent<Environment::Weather::TimeDay::LightOfWorld>();
        clock.Construct({http, dependencies.Async, dependencies.Logger, &dependencies.Overlay,
                         dependencies.Config.WebServiceUrl});
        services.Clock = &clock;
        sun->gameObject().AddComponent<DaylightSky>();
    }
    return services;
}

} // namespace TuvraClient::Base
