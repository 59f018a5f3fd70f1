#pragma once

#include "characters/CharController.h"
#include "characters/IMapNavigationProvider.h"
#include "core/controller/IScreenRaycaster.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <deque>
#include <optional>
#include <vector>

// What the player actions reach in the world, made in a real scene with real physics.

namespace TuvraClient::Base::StandIns {

// Makes real characters (a capsule and the controller) in a scene, and keeps their handles.
class SceneCharControllerFactory final : public Gameplay::CharController::Factory {
public:
    struct Made {
        int Race;
        int AccLvl;
        bool Male;
        Platform::Scene::WeakRef<Gameplay::CharController> Character;
    };

    explicit SceneCharControllerFactory(Platform::Scene::Scene& scene) : _scene(scene) {}

    Gameplay::CharController& Create(int race, int accLvl, bool male) override {
        auto& object = _scene.CreateObject("character");
        object.AddComponent<Platform::Physics::CapsuleCollider>();
        auto& character = object.AddComponent<Gameplay::CharController>();
        Created.push_back({race, accLvl, male, Platform::Scene::MakeWeak(character)});
        return character;
    }

    std::vector<Made> Created;

private:
    Platform::Scene::Scene& _scene;
};

// Turns a screen point (x, y) into the ray straight down onto the world point (x, 0, y), and asks the
// real physics world for its hits.
class DownwardRaycaster final : public IScreenRaycaster {
public:
    static constexpr float Height = 100.0f;

    explicit DownwardRaycaster(Platform::Physics::PhysicsWorld& physics) : _physics(physics) {}

    std::vector<Platform::Physics::RaycastHit>
    RaycastAll(const Platform::Scene::Vector3& screenPoint) override {
        ++Casts;
        return _physics.RaycastAll({screenPoint.x, Height, screenPoint.y}, {0.0f, -1.0f, 0.0f},
                                   Platform::Physics::PhysicsWorld::Unlimited,
                                   Platform::Physics::Layers::All);
    }

    int Casts = 0;

private:
    Platform::Physics::PhysicsWorld& _physics;
};

// Hands out the points it was given, one per call, then nothing; remembers where it was asked from.
class ScriptedNavigation final : public Gameplay::IMapNavigationProvider {
public:
    std::optional<Platform::Scene::Vector3> GetNextPoint(const Platform::Scene::Vector3& position,
                                                         const Platform::Scene::Vector3& direction) override {
        Asked.push_back({position, direction});
        if (Points.empty()) {
            return std::nullopt;
        }
        const Platform::Scene::Vector3 next = Points.front();
        Points.pop_front();
        return next;
    }

    struct Question {
        Platform::Scene::Vector3 Position;
        Platform::Scene::Vector3 Direction;
    };
    std::deque<Platform::Scene::Vector3> Points;
    std::vector<Question> Asked;
};

} // namespace TuvraClient::Base::StandIns
