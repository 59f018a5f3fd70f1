/*
 * Switches a forest between looks by hiding and showing linked objects, then setting the sun,
 * ambient light and fog. Start and the digit keys both go through ApplyLook, which checks the
 * number before anything changes. Looks count from 1 while the arrays count from 0, hence the
 * "look - 1" in the indexing. Objects, sun and volume that are not set are passed over, so a
 * forest may be only partly filled in.
 */
#include "environment/scenery/ForestSeasons.h"

#include "environment/scenery/PostProcessVolume.h"
#include "platform/common/Log.h"
#include "platform/input/InputState.h"
#include "platform/scene/Environment.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"

namespace Environment::Weather {
namespace {

using Platform::Input::Key;

constexpr std::array<Key, 3> LookKeys{Key::Digit1, Key::Digit2, Key::Digit3};

void Show(const Platform::Scene::ObjectHandle& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Element 0 (green) in summer and autumn, element 1 (snowy) in winter.
void ShowPair(const ForestSeasons::ObjectPair& pair, bool snowy) {
    // The unwanted version goes first, so a pair naming the same object twice still ends up shown.
    Show(pair[snowy ? 0 : 1], false);
    Show(pair[snowy ? 1 : 0], true);
}

} // namespace

void ForestSeasons::Start() {
    // A sun that was already set is kept.
    if (!Sun) {
        Sun = Platform::Scene::MakeWeak(Platform::Scene::Light::Main(gameObject().GetScene()));
    }
    ApplyLook(Summer);
}

void ForestSeasons::Update() {
    if (_keyboard == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < LookKeys.size(); ++index) {
        if (_keyboard->KeyWentDown(LookKeys[index])) {
            // Index 0 is Digit1, which is look 1.
            ApplyLook(static_cast<int>(index) + 1);
        }
    }
}

void ForestSeasons::ApplyLook(int look) {
    if (look < Summer || look > Winter) {
        Platform::Log::Warning("ForestSeasons: there is no look " + std::to_string(look) + " (1 to 3)");
        return;
    }
    ShowPieces(look);
    SetLight(Looks[static_cast<std::size_t>(look - 1)]);
    if (UsingPostProcessing && PostfxScript) {
        PostfxScript->Profile = PostfxProfiles[static_cast<std::size_t>(look - 1)];
    }
    // Set last, so a refused number leaves CurrentLook as it was.
    _current = look;
}

void ForestSeasons::ShowPieces(int look) {
    // Off before on, so that one object named in two places ends up shown.
    const std::array<const Platform::Scene::ObjectHandle*, 3> terrains{&TerrainSummer, &TerrainAutumn,
                                                                       &TerrainWinter};
    for (int index = 0; index < 3; ++index) {
        if (index != look - 1) {
            Show(*terrains[static_cast<std::size_t>(index)], false);
        }
    }
    Show(*terrains[static_cast<std::size_t>(look - 1)], true);
    const bool winter = look == Winter;
    // Leaves belong to autumn alone, while particles and ivy stay for both snowless looks.
    Show(Leaves, look == Autumn);
    Show(Particles, !winter);
    for (const ObjectPair* pair : {&MossyRocks, &FallenTrunks, &FallenBranches, &Mushrooms}) {
        ShowPair(*pair, winter);
    }
    Show(Ivys, !winter);
}

void ForestSeasons::SetLight(const Look& look) {
    if (Sun) {
        Sun->Intensity = look.SunIntensity;
    }
    Platform::Scene::Environment* environment = Platform::Scene::Environment::Active(gameObject().GetScene());
    // Without an active environment only the sun has changed; ambient light and fog stay as they
    // are.
    if (environment == nullptr) {
        return;
    }
    Platform::Scene::RenderSettings& settings = environment->Settings;
    settings.GradientAmbient = true;
    settings.Ambient = look.AmbientSky;
    settings.AmbientEquator = look.AmbientEquator;
    settings.AmbientGround = look.AmbientGround;
    settings.FogDensity = look.FogDensity;
    settings.FogColor = look.FogColor;
}

} // namespace Environment::Weather
