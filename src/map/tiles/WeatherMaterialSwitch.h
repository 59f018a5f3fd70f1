#pragma once

#include "map/SeasonType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Scene {
class MeshRenderer;
}

namespace Environment::Map {

// Dresses the mesh of its own object for a season by putting that season's material set on the
// object's renderer. Summer has no set: it is the object's own look. A renderer draws with one
// material, so a set's first material is the one it shows; a model whose parts change with the season
// gives each such part its own switch. The switch keeps the last set it was given: asking again for
// the main season or for summer does not bring the object's own materials back.
class WeatherMaterialSwitch : public Platform::Scene::Component {
public:
    using Materials = std::vector<Platform::Scene::Material>;
    // The three sets, shared by every switch made from one template component.
    struct SeasonSets {
        Materials Spring;
        Materials Autumn;
        Materials Winter;
    };

    WeatherMaterialSwitch();
    WeatherMaterialSwitch(SeasonType mainSeason, Materials spring, Materials autumn, Materials winter);
    WeatherMaterialSwitch(SeasonType mainSeason, std::shared_ptr<const SeasonSets> sets);

    // Nothing happens for the main season or for summer.
    void TryChangeSeasonType(SeasonType season);
    void TrySetSpring();
    void TrySetAutumn();
    void TrySetWinter();

    SeasonType MainSeasonType() const { return _mainSeasonType; }

    std::string TypeName() const override { return "WeatherMaterialSwitch"; }

protected:
    void Awake() override;

private:
    void TrySet(const Materials& materials, const char* seasonName);

    SeasonType _mainSeasonType = SeasonType::Summer;
    std::shared_ptr<const SeasonSets> _sets;
    Platform::Scene::MeshRenderer* _meshRenderer = nullptr;
};

} // namespace Environment::Map
