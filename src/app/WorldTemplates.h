#pragma once

#include "environment/scenery/SceneryRandom.h"
#include "platform/scene/TemplateLibrary.h"

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class ComponentRegistry;
class Scene;
} // namespace Platform::Scene
namespace Platform::Storage {
class ResourceLocator;
}

namespace TuvraClient::Base {

// The templates the world is made from (tiles, mountains, map objects, characters, scenery, the battle
// field in the world): the
// packaged folder "templates" (then the generated one), with the colours of the packaged palette
// "art/palette" and the world's component types registered. A palette that is missing or bad is logged;
// templates naming its colours then fail. The scenery's scattering draws from one seeded source, so the
// world is dressed the same way every run; `keyboard` (may be null) is what the forest's season keys are
// read from.
class WorldTemplates {
public:
    static constexpr const char* PaletteResource = "art/palette";
    static constexpr const char* TemplatesFolder = "templates";

    WorldTemplates(Platform::Scene::Scene& scene, Platform::Scene::ComponentRegistry& registry,
                   const Platform::Storage::ResourceLocator& resources,
                   const Platform::Input::InputState* keyboard = nullptr);

    Platform::Scene::TemplateLibrary& Library() { return _library; }

private:
    // The library itself, for the components made from it that make further objects (a character's
    // tools and label); set once the library exists.
    Platform::Scene::TemplateLibrary* _self = nullptr;
    Environment::Weather::SceneryRandom _sceneryRandom;
    Platform::Scene::TemplateLibrary _library;
};

} // namespace TuvraClient::Base
