#pragma once

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class ComponentRegistry;
}

namespace Environment::Weather {

class IRandomSource;

// What the scenery components need from the application.
struct SceneryServices {
    // The keyboard ForestSeasons reads; null on a device without one.
    const Platform::Input::InputState* Keyboard = nullptr;
    // The draws of Spawn.
    IRandomSource* Random = nullptr;
};

// Registers the scenery component types for templates: "ForestSeasons", "SnowyCliffMaterialSwitch",
// "Spawn", "Windy", "trigger_Branch_snowdrift", "BillboardScript" and "PostProcessVolume". Fields that
// name other objects take paths below the component's own object ("terrain/summer"), resolved once
// the whole instance is made. `services.Random` must be set and outlive the registry's templates.
void RegisterSceneryComponents(Platform::Scene::ComponentRegistry& registry, const SceneryServices& services);

} // namespace Environment::Weather
