#include "map/tiles/WeatherMaterialSwitch.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"

namespace Environment::Map {

WeatherMaterialSwitch::WeatherMaterialSwitch(SeasonType mainSeason, Materials spring, Materials autumn,
                                             Materials winter)
    : _mainSeasonType(mainSeason), _materialsSpring(std::move(spring)), _materialsAutumn(std::move(autumn)),
      _materialsWinter(std::move(winter)) {}

void WeatherMaterialSwitch::Awake() {
    _meshRenderer = gameObject().GetComponent<Platform::Scene::MeshRenderer>();
}

void WeatherMaterialSwitch::TryChangeSeasonType(SeasonType season) {
    if (season == _mainSeasonType) {
        return;
    }
    switch (season) {
    case SeasonType::Winter:
        TrySetWinter();
        break;
    case SeasonType::Autumn:
        TrySetAutumn();
        break;
    case SeasonType::Spring:
        TrySetSpring();
        break;
    case SeasonType::Summer:
        break;
    }
}

void WeatherMaterialSwitch::TrySetSpring() {
    TrySet(_materialsSpring, "Spring");
}

void WeatherMaterialSwitch::TrySetAutumn() {
    TrySet(_materialsAutumn, "Autumn");
}

void WeatherMaterialSwitch::TrySetWinter() {
    TrySet(_materialsWinter, "Winter");
}

void WeatherMaterialSwitch::TrySet(const Materials& materials, const char* seasonName) {
    if (materials.empty()) {
        Platform::Log::Warning(std::string("No ") + seasonName + " weather material on " +
                               gameObject().Name() + " object");
        return;
    }
    // Made in code and asked before Awake: the renderer may have come after the switch.
    if (_meshRenderer == nullptr) {
        _meshRenderer = gameObject().GetComponent<Platform::Scene::MeshRenderer>();
    }
    if (_meshRenderer != nullptr) {
        _meshRenderer->Material = materials.front();
    }
}

} // namespace Environment::Map
