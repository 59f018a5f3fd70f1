/*
 * Places a mountain made of tile parts on the map and hides the map tiles beneath it. Init
 * measures the parts, lifts the mountain and creates the trigger box that the later work depends
 * on. UpdateObject does nothing until that box exists; after that, on a mountain with ReqClean
 * set, it runs HideTilesUnder at intervals, which turns the box into a physics query and switches
 * off the tiles found.
 */
#include "map/mountains/Mountain.h"

#include "map/tiles/MapTile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateFields.h"
#include "platform/scene/Transform.h"

#include <random>

namespace Environment::Map {

namespace {

using Platform::Scene::Vector3;

const Vector3 TriggerDrop(0.0f, 3.0f, 0.0f);
// A share of the full size used as a half extent, so the query spans 70% of the width and depth: a
// box 20 wide gives a half extent of 7, covering the middle 14.
constexpr float CleanShare = 0.35f;
constexpr float CleanHalfHeight = 100.0f;

float DefaultRandom(float min, float max) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<float>(min, max)(engine);
}

} // namespace

Mountain::Mountain(bool reqClean) : ReqClean(reqClean), _random(DefaultRandom) {}

void Mountain::Init(const Vector3& position) {
    _bounds = Bounds{};
    for (const MapTile* part : gameObject().GetComponentsInChildren<MapTile>()) {
        if (const auto* renderer =
                part->gameObject().GetComponentInChildren<Platform::Scene::MeshRenderer>()) {
            _bounds.Encapsulate(Bounds::OfRenderer(*renderer));
        }
    }
    const float height = _bounds.Size().y;
    // The y of `position` is ignored. Parts 12 high put the mountain at a y between 12.01 and
    // 12.06.
    transform().SetPosition({position.x, height + _random(0.01f, 0.06f), position.z});
    _trigger = &gameObject().AddComponent<Platform::Physics::BoxCollider>();
    _trigger->SetTrigger(true);
    _trigger->SetCenter(_bounds.Center - TriggerDrop);
    _trigger->SetSize(_bounds.Size());
}

void Mountain::UpdateObject() {
    if (!ReqClean || _trigger == nullptr) {
        return;
    }
    const double now = gameObject().GetScene().GetClock().Time();
    // After a pass at 10.0 a call at 10.15 returns here and one at 10.25 runs; the next wait
    // counts from 10.25, so missed passes are not made up.
    if (now - _updTs < CleanInterval) {
        return;
    }
    _updTs = now;
    HideTilesUnder(*_trigger);
}

void Mountain::HideTilesUnder(const Platform::Physics::BoxCollider& box) {
    auto* physics = Platform::Physics::PhysicsWorld::Of(gameObject().GetScene());
    if (physics == nullptr) {
        return;
    }
    const Vector3 centre = transform().TransformPoint(box.Center() - TriggerDrop);
    const Vector3 size = box.Size();
    const Vector3 halfExtents(CleanShare * size.x, CleanHalfHeight, CleanShare * size.z);
    for (Platform::Physics::Collider* collider : physics->OverlapBox(centre, halfExtents)) {
        // The mountain's own parts stay, wherever the mountain itself hangs.
        if (&collider->transform() == &transform() || collider->transform().IsChildOf(transform())) {
            continue;
        }
        // The collider may sit on a child of the tile's object, so the tile is looked up through
        // the parents and hidden whole.
        if (auto* tile = collider->gameObject().GetComponentInParent<MapTile>()) {
            tile->gameObject().SetActive(false);
        }
    }
}

void Mountain::Remove() {
    gameObject().GetScene().Destroy(gameObject());
}

void Mountain::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry) {
    registry.Register("Mountain",
                      [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields& fields) {
                          object.AddComponent<Mountain>(fields.Bool("reqClean", false));
                      });
}

} // namespace Environment::Map
