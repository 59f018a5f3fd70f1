#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/WeakRef.h"

#include <array>
#include <string>

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class Light;
}

namespace Environment::Weather {

class PostProcessVolume;

// A forest with three looks, summer (1), autumn (2) and winter (3): it shows the terrain, leaves,
// particles, ivy and the green or snowy pieces of each look, and sets the sun's intensity and the
// scene's ambient light and fog. It starts in look 1; the top-row digit keys 1, 2 and 3 switch looks
// (several in one frame are applied in that order). Without a keyboard it stays in look 1.
class ForestSeasons : public Platform::Scene::Component {
public:
    using ObjectPair = std::array<Platform::Scene::ObjectHandle, 2>;

    // What one look sets on the sun and the scene's Environment.
    struct Look {
        float SunIntensity = 1.0f;
        Platform::Scene::Color AmbientSky{0.42f, 0.44f, 0.50f, 1.0f};
        Platform::Scene::Color AmbientEquator{0.42f, 0.44f, 0.50f, 1.0f};
        Platform::Scene::Color AmbientGround{0.42f, 0.44f, 0.50f, 1.0f};
        Platform::Scene::Color FogColor{0.62f, 0.76f, 0.88f, 1.0f};
        float FogDensity = 0.0f;
    };

    static constexpr int Summer = 1;
    static constexpr int Autumn = 2;
    static constexpr int Winter = 3;

    // `keyboard` may be null (no keyboard); it must outlive the component.
    explicit ForestSeasons(const Platform::Input::InputState* keyboard) : _keyboard(keyboard) {}

    Platform::Scene::ObjectHandle TerrainSummer;
    Platform::Scene::ObjectHandle TerrainAutumn;
    Platform::Scene::ObjectHandle TerrainWinter;
    Platform::Scene::ObjectHandle Leaves;
    Platform::Scene::ObjectHandle Particles;
    Platform::Scene::ObjectHandle Ivys;
    // Element 0 the green version, element 1 the snowy one.
    ObjectPair MossyRocks;
    ObjectPair FallenTrunks;
    ObjectPair FallenBranches;
    ObjectPair Mushrooms;
    // Left empty, the scene's main light when the forest starts.
    Platform::Scene::WeakRef<Platform::Scene::Light> Sun;
    // Looks 1, 2 and 3.
    std::array<Look, 3> Looks;
    bool UsingPostProcessing = false;
    Platform::Scene::WeakRef<PostProcessVolume> PostfxScript;
    std::array<std::string, 3> PostfxProfiles;

    // Applies look 1, 2 or 3; any other number is logged and ignored.
    void ApplyLook(int look);
    // The look applied last; 0 before the first.
    int CurrentLook() const { return _current; }

    std::string TypeName() const override { return "ForestSeasons"; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowPieces(int look);
    void SetLight(const Look& look);

    const Platform::Input::InputState* _keyboard;
    int _current = 0;
};

} // namespace Environment::Weather
