#include "app/GameScene.h"

#include "platform/physics/ColliderTemplates.h"

namespace TuvraClient::Base {

GameScene::GameScene()
    : _world(std::make_unique<Platform::Scene::Scene>()),
      _physics(std::make_unique<Platform::Physics::PhysicsWorld>(*_world)) {
    Platform::Physics::RegisterTemplateTypes(_components);
    _world->AddTickable(_lifecycle);
}

GameScene::~GameScene() {
    Dispose();
}

void GameScene::Initialize() {
    _lifecycle.InitializeAll();
}

void GameScene::RunFrame(float deltaSeconds) {
    if (_world) {
        _world->RunFrame(deltaSeconds);
    }
}

void GameScene::Dispose() {
    if (_lifecycle.IsDisposed()) {
        return;
    }
    _lifecycle.DisposeAll();
    // Scene objects may point at the long-lived objects: the world goes first, its physics before it.
    while (!_worldBound.empty()) {
        _worldBound.pop_back();
    }
    _physics.reset();
    _world.reset();
    while (!_owned.empty()) {
        _owned.pop_back();
    }
}

} // namespace TuvraClient::Base
