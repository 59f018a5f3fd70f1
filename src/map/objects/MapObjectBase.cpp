#include "map/objects/MapObjectBase.h"

#include "map/data/ItemId.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Environment::Map::Object {

using Platform::Scene::Vector3;

void MapObjectBase::Init(const Vector3& position) {
    transform().SetPosition(SnapToGround(gameObject().GetScene(), position));
}

void MapObjectBase::DisposeItem() {
    gameObject().GetScene().Destroy(gameObject());
}

Vector3 MapObjectBase::SnapToGround(const Platform::Scene::Scene& scene, const Vector3& position) {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(scene);
    if (physics == nullptr) {
        return position;
    }
    // Every hit, nearest first: an object standing on the tile (a stone, a tree) must not lift what is
    // placed beside it, so the first hit on the tile layer counts, not the first hit.
    const auto hits = physics->RaycastAll(position + Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
    for (const auto& hit : hits) {
        if (hit.GameObject().Layer() == Platform::Scene::Layers::MapTiles) {
            return {position.x, hit.Point.y, position.z};
        }
    }
    return position;
}

// printf's %G with a precision of 7 is exactly the general format the id is defined on: at most seven
// significant digits, no trailing zeros or point, exponents (two digits at least) below 1E-04 and from
// 1E+07 on. The decimal separator is always the point, whatever the locale.
std::string MapObjectBase::IdText(float value) {
    return ItemIdText(value);
}

std::int32_t MapObjectBase::GetId(float x, float z) {
    return ItemId(x, z);
}

} // namespace Environment::Map::Object
