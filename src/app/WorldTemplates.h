#pragma once

#include "platform/scene/TemplateLibrary.h"

namespace Platform::Scene {
class ComponentRegistry;
class Scene;
} // namespace Platform::Scene
namespace Platform::Storage {
class ResourceLocator;
}

namespace TuvraClient::Base {

// The templates the world is made from (tiles, mountains, map objects, characters): the packaged
// folder "templates" (then the generated one), with the colours of the packaged palette "art/palette" and the
// world's component types registered. A palette that is missing or bad is logged; templates naming its
// colours then fail.
class WorldTemplates {
public:
    static constexpr const char* PaletteResource = "art/palette";
    static constexpr const char* TemplatesFolder = "templates";

    WorldTemplates(Platform::Scene::Scene& scene, Platform::Scene::ComponentRegistry& registry,
                   const Platform::Storage::ResourceLocator& resources);

    Platform::Scene::TemplateLibrary& Library() { return _library; }

private:
    // The library itself, for the components made from it that make further objects (a character's
    // tools and label); set once the library exists.
    Platform::Scene::TemplateLibrary* _self = nullptr;
    Platform::Scene::TemplateLibrary _library;
};

} // namespace TuvraClient::Base
