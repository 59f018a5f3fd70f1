/*
 * Makes effects from small in-memory templates and checks how long they live, which preset a name
 * picks and what an unknown name gives; a last test makes the packaged effects by name.
 * EffectWorld links a scene, a template library and the factory, and RunUntil moves engine time on
 * in fixed steps. An effect given a positive lifetime goes when that is over, while zero or less
 * leaves it until a check finds no live particles.
 */
#include "characters/effects/VisualEffect.h"

#include "app/GameScene.h"
#include "app/WorldTemplates.h"
#include "characters/effects/VisualEffectFactory.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"
#include "platform/storage/ResourceLocator.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace TuvraClient::Gameplay {
namespace {

using Platform::Scene::Vector3;

// Effects of one second of sparks, of endless sparks (on a child), and of nothing at all.
const std::map<std::string, std::string> Templates = {
    {"fx/sparks",
     R"({"components": [{"type": "ParticleSystem", "duration": 1, "rate": 10, "lifetime": 0.5}]})"},
    {"fx/endless", R"({"children": [{"name": "core", "components": [
        {"type": "ParticleSystem", "looping": true, "rate": 10, "lifetime": 0.5}]}]})"},
    {"fx/bare", R"({})"},
};

// An unknown name gives an empty optional rather than an empty text, which keeps a missing
// template apart from the bare one.
std::optional<std::string> TemplateText(const std::string& name) {
    const auto found = Templates.find(name);
    return found == Templates.end() ? std::nullopt : std::optional(found->second);
}

// A scene whose clock starts at zero, with a factory over the templates above; "sparks" is named twice.
struct EffectWorld {
    // The library is built from the scene and the registry, and the factory from the library, so
    // the members must stay in this order.
    Platform::Scene::Scene Scene;
    Platform::Scene::ComponentRegistry Registry;
    Platform::Scene::TemplateLibrary Library{Scene, Registry, &TemplateText};
    VisualEffectFactory Factory{Library,
                                {.VisualEffectPresets = {{"sparks", "fx/sparks"},
                                                         {"endless", "fx/endless"},
                                                         {"bare", "fx/bare"},
                                                         {"sparks", "fx/endless"}}}};

    // Frames of 0.25 s until engine time reaches `seconds`.
    void RunUntil(double seconds) {
        // The small allowance stops a rounding error in the clock from costing an extra frame when
        // the time is already reached.
        while (Scene.GetClock().Time() + 1e-6 < seconds) {
            Scene.RunFrame(0.25f);
        }
    }
};

TEST(VisualEffect, LivesItsFixedLifetimeOrUntilACheckFindsItsParticlesDead) {
    struct Case {
        const char* Name;
        float Lifetime;
        // Still there a frame before, gone a frame after.
        double GoneAt;
    };
    // A GoneAt of 1e9 marks an effect that must still be there when the test stops watching.
    const Case cases[] = {
        {"sparks", 2.0f, 2.0},
        // Its particles are gone after 1.5 s, but only the check at 3 s looks.
        {"sparks", -1.0f, 3.0},
        {"endless", -1.0f, 1e9},
        // No particle systems: gone at the first check.
        {"bare", 0.0f, 3.0},
    };
    for (const Case& c : cases) {
        EffectWorld world;
        VisualEffect* effect = world.Factory.CreateEffect(c.Name, {1.0f, 2.0f, 3.0f}, c.Lifetime);
        ASSERT_NE(effect, nullptr) << c.Name;
        EXPECT_EQ(effect->transform().Position(), Vector3(1.0f, 2.0f, 3.0f));
        Platform::Scene::GameObject& object = effect->gameObject();
        // The weak handle can be asked after the object is destroyed; `effect` and `object` must
        // not be used by then.
        const auto alive = Platform::Scene::MakeWeak(object);
        // The cap of 9.5 s keeps the endless case short. An effect due at 2 s is looked at after
        // 1.75 s and 2.25 s; the endless one after 9.25 s and 9.75 s, well past the check at 3 s.
        world.RunUntil(std::min(c.GoneAt, 9.5) - 0.25);
        EXPECT_NE(alive.Get(), nullptr) << c.Name << " " << c.Lifetime;
        world.RunUntil(std::min(c.GoneAt, 9.5) + 0.25);
        // Below the cap the object must be gone; for the endless effect the right side is false,
        // so it must still exist.
        EXPECT_EQ(alive.Get() == nullptr, c.GoneAt < 9.5) << c.Name << " " << c.Lifetime;
    }
}

TEST(VisualEffect, TheFirstPresetOfANameWinsAndAnUnknownNameMakesNothing) {
    EffectWorld world;
    VisualEffect* sparks = world.Factory.CreateEffect("sparks", Vector3(0.0f), 1.0f);
    ASSERT_NE(sparks, nullptr);
    // The second preset named "sparks" leads to fx/endless, whose particle system sits on a child,
    // so looking at the root tells the two apart.
    EXPECT_NE(sparks->gameObject().GetComponent<Platform::Scene::ParticleSystem>(), nullptr)
        << "made from fx/sparks, whose system is on the root";
    const std::size_t objects = world.Scene.ObjectCount();
    EXPECT_EQ(world.Factory.Create("smoke", Vector3(0.0f), 1.0f), nullptr);
    // An unchanged count shows that the unknown name left no half-made object in the scene.
    EXPECT_EQ(world.Scene.ObjectCount(), objects);
}

TEST(VisualEffect, EveryPackagedEffectIsMadeWithParticles) {
    Base::GameScene game;
    Base::WorldTemplates templates(game.World(), game.Components(),
                                   Platform::Storage::ResourceLocator(TUVRA_SOURCE_DIR "/assets"));
    VisualEffectFactory factory(templates.Library(), VisualEffectFactory::Settings::Packaged());
    for (const char* name : {"ore_marker", "w0", "w1", "w2", "w3", "freeze"}) {
        VisualEffect* effect = factory.CreateEffect(name, Vector3(0.0f), -1.0f);
        ASSERT_NE(effect, nullptr) << name;
        // Children are searched as well, since a template may hold its particle systems below the
        // root.
        EXPECT_FALSE(effect->gameObject().GetComponentsInChildren<Platform::Scene::ParticleSystem>().empty())
            << name;
    }
}

} // namespace
} // namespace TuvraClient::Gameplay
