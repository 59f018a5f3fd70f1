/*
 * Turns a chopping level into a local scale.
 */
#include "map/objects/TreeObject.h"

#include "platform/scene/Transform.h"

namespace Environment::Map::Object::Interactive {

void TreeObject::SetLevel(int level) {
    if (level == 2) {
        // The scale is set, not multiplied: level 3 after level 2 gives 0.5, not 0.375.
        transform().SetLocalScale(Platform::Scene::Vector3(0.75f));
    } else if (level == 3) {
        transform().SetLocalScale(Platform::Scene::Vector3(0.5f));
    }
}

} // namespace Environment::Map::Object::Interactive
