/*
 * Swaps the material of an object's renderer when a season other than the main one is asked for.
 * TryChangeSeasonType picks the season's method, and each of those ends in TrySet, which does the
 * actual swap. The sets are constant and shared, so a switch changes only its own renderer.
 */
#include "map/tiles/WeatherMaterialSwitch.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"

namespace Environment::Map {

// An empty set object stands in for a null pointer because the season methods dereference _sets
// without a test.
WeatherMaterialSwitch::WeatherMaterialSwitch() : _sets(std::make_shared<const SeasonSets>()) {}

WeatherMaterialSwitch::WeatherMaterialSwitch(SeasonType mainSeason, Materials spring, Materials autumn,
                                             Materials winter)
    : WeatherMaterialSwitch(mainSeason, std::make_shared<const SeasonSets>(SeasonSets{
                                            std::move(spring), std::move(autumn), std::move(winter)})) {}

// The pointer must not be null, for the same reason.
WeatherMaterialSwitch::WeatherMaterialSwitch(SeasonType mainSeason, std::shared_ptr<const SeasonSets> sets)
    : _mainSeasonType(mainSeason), _sets(std::move(sets)) {}

void WeatherMaterialSwitch::Awake() {
    // The result may be null; TrySet then looks again.
    _meshRenderer = gameObject().GetComponent<Platform::Scene::MeshRenderer>();
}

void WeatherMaterialSwitch::TryChangeSeasonType(SeasonType season) {
    // Tested before any set is looked at, so a switch whose main season is winter ignores a winter
    // set and logs nothing.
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
    // Reached only when the main season is not summer; the material now shown stays.
    case SeasonType::Summer:
        break;
    }
}

// Calling a season's method directly skips the main-season test, so its set is applied even in the
// main season.
void WeatherMaterialSwitch::TrySetSpring() {
    TrySet(_sets->Spring, "Spring");
}

void WeatherMaterialSwitch::TrySetAutumn() {
    TrySet(_sets->Autumn, "Autumn");
}

void WeatherMaterialSwitch::TrySetWinter() {
    TrySet(_sets->Winter, "Winter");
}

void WeatherMaterialSwitch::TrySet(const Materials& materials, const char* seasonName) {
    // An empty set leaves the current material in place and logs on each request, and the return
    // keeps front() below from being called on an empty vector.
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
