/*
 * Passes the stone's stored season to the shared dressing code and derives a digger's stopping
 * distance from the box collider.
 */
#include "map/objects/StoneObject.h"

#include "platform/common/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Environment::Map::Object::Interactive {

void StoneObject::TryChangeSeasonYear() {
    DressForSeason(gameObject(), _seasonType);
}

float StoneObject::GetStoppingDist() const {
    const auto* box = gameObject().GetComponent<Platform::Physics::BoxCollider>();
    if (box == nullptr) {
        Platform::Log::Warning("Stone " + gameObject().Name() + " has no box collider to stop at");
        return 0.0f;
    }
    const Platform::Scene::Vector3 size = box->Size();
    // Height plays no part: a box of x 2, y 5, z 3 gives max(2, 3) / 2 = 1.5.
    return std::max(size.x, size.z) / 2.0f;
}

} // namespace Environment::Map::Object::Interactive
