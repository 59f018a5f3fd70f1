/*
 * Builds a small world for character tests: flat ground, an in-memory template store and
 * characters assembled by hand from the parts CharController works with. A test constructs the
 * world, asks MakeCharacter for a character and then advances time with Frame or Frames. Templates
 * are looked up in Texts when they are needed, so a test can add its own after construction.
 */
#pragma once

#include "characters/CharController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderTemplates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Animator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

#include <map>
#include <optional>
#include <string>

namespace CharacterTest {

using Platform::Scene::Vector3;
using TuvraClient::Gameplay::CharController;
using TuvraClient::Gameplay::TargetAction;

// A scene with physics, flat ground on the map-tile layer at height 0, and templates kept in memory:
// a tool ("Axe", "Pickaxe") and a name label.
class CharacterWorld {
public:
    CharacterWorld()
        : Physics(World), Templates(World, Registry, [this](const std::string& name) {
              // A name that is not in the map yields an empty optional, not an empty text, so an
              // unknown template can be told from a blank one.
              const auto found = Texts.find(name);
              return found == Texts.end() ? std::optional<std::string>()
                                          : std::optional<std::string>(found->second);
          }) {
        TemplatesPointer = &Templates;
        Platform::Physics::RegisterTemplateTypes(Registry);
        Texts["Axe"] = R"({"name": "Axe"})";
        Texts["Pickaxe"] = R"({"name": "Pickaxe"})";
        auto& ground = World.CreateObject("Ground");
        ground.SetLayer(Platform::Scene::Layers::MapTiles);
        // The box is 1 high and centred at -0.5, so its top lies at height 0.
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<Platform::Physics::BoxCollider>().SetSize({500.0f, 1.0f, 500.0f});
    }

    // A character with the work animator parameters, a right hand holding both tools, a capsule and a
    // trigger volume, standing at `position`.
    CharController& MakeCharacter(const Vector3& position = Vector3(0.0f), bool withTools = true) {
        auto& object = World.CreateObject("Character");
        object.transform().SetPosition(position);
        auto& hand = World.CreateObject("RightHand", &World.CreateObject("Arm", &object));
        (void)hand;
        auto& animator = object.AddComponent<Platform::Scene::Animator>();
        animator.AddParameter("Speed", Platform::Scene::AnimatorParameterType::Float);
        animator.AddParameter("Collect", Platform::Scene::AnimatorParameterType::Trigger);
        animator.AddParameter("Chop", Platform::Scene::AnimatorParameterType::Bool);
        animator.AddParameter("Mining", Platform::Scene::AnimatorParameterType::Bool);
        // Height 1.8 centred at 0.9 puts the bottom of the capsule at the object's position, so
        // the character stands on its origin.
        auto& capsule = object.AddComponent<Platform::Physics::CapsuleCollider>();
        capsule.SetHeight(1.8f);
        capsule.SetRadius(0.3f);
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        // Reaches 0.2 beyond the solid capsule, so neighbours are noticed before the bodies
        // overlap.
        auto& trigger = object.AddComponent<Platform::Physics::CapsuleCollider>();
        trigger.SetHeight(1.8f);
        trigger.SetRadius(0.5f);
        trigger.SetCenter({0.0f, 0.9f, 0.0f});
        trigger.SetTrigger(true);
        // Fields are set before Awake, as a template would.
        Platform::Scene::Scene::DeferredAwake deferred(World);
        auto& character = object.AddComponent<CharController>(&Templates);
        // The paths must be filled in before the guard goes out of scope at the return, because
        // the tools are made from them when the character awakes.
        if (withTools) {
            character.RightHandSlotPath = "Arm/RightHand";
            character.AxeTemplate = "Axe";
            character.PickaxeTemplate = "Pickaxe";
        }
        return character;
    }

    // Needs a character with an Animator, which MakeCharacter adds.
    Platform::Scene::Animator& AnimatorOf(const CharController& character) const {
        return *character.gameObject().GetComponent<Platform::Scene::Animator>();
    }
    Platform::Scene::GameObject* Tool(const CharController& character, const std::string& name) const {
        Platform::Scene::Transform* tool = character.transform().Find("Arm/RightHand/" + name);
        return tool == nullptr ? nullptr : &tool->gameObject();
    }

    void Frame(float seconds = 0.1f) { World.RunFrame(seconds); }
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

    // Order matters: Physics and Templates are built on World, and Templates also uses Registry
    // and, through its lookup, Texts. Members are built from top to bottom and destroyed in
    // reverse, so what is used outlives its user.
    Platform::Scene::Scene World;
    Platform::Physics::PhysicsWorld Physics;
    Platform::Scene::ComponentRegistry Registry;
    std::map<std::string, std::string> Texts;
    Platform::Scene::TemplateLibrary Templates;
    Platform::Scene::TemplateLibrary* TemplatesPointer = nullptr;
};

} // namespace CharacterTest
