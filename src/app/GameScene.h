#pragma once

#include "app/Lifecycle.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TuvraClient::Base {

// The composition root of the game scene: it owns the world and every long-lived object, made once
// each by an installer, and drives their lifecycle. Initialize once after composition; every frame
// the scene's loop ticks the lifecycle's objects in registration order; Dispose at teardown, after
// which the objects are destroyed in reverse order of construction.
class GameScene {
public:
    GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
    ~GameScene();

    // Valid until Dispose.
    Platform::Scene::Scene& World() { return *_world; }
    const Platform::Scene::Scene& World() const { return *_world; }
    Platform::Physics::PhysicsWorld& Physics() { return *_physics; }
    // The component types templates may name: the scene's own and the colliders.
    Platform::Scene::ComponentRegistry& Components() { return _components; }
    Lifecycle& Objects() { return _lifecycle; }

    // Makes a long-lived object owned by the scene.
    template <typename T, typename... Args> T& Make(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        T& made = *object;
        _owned.push_back(std::move(object));
        return made;
    }

    // Makes a long-lived object that holds on to the world itself (frame hooks, say): it goes away just
    // before the world does.
    template <typename T, typename... Args> T& MakeWorldBound(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        T& made = *object;
        _worldBound.push_back(std::move(object));
        return made;
    }

    void Initialize();
    // Does nothing once disposed.
    void RunFrame(float deltaSeconds);
    // Idempotent; the destructor calls it too.
    void Dispose();

private:
    Lifecycle _lifecycle;
    std::vector<std::shared_ptr<void>> _owned;
    std::vector<std::shared_ptr<void>> _worldBound;
    Platform::Scene::ComponentRegistry _components;
    std::unique_ptr<Platform::Scene::Scene> _world;
    // Made after the world and gone before it: it holds the scene's colliders.
    std::unique_ptr<Platform::Physics::PhysicsWorld> _physics;
};

} // namespace TuvraClient::Base
