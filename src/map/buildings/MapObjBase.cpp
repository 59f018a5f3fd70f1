/*
 * Shows or hides a building by switching its whole game object.
 */
#include "map/buildings/MapObjBase.h"

#include "platform/scene/GameObject.h"

namespace Environment::Map::Object {

void MapObjBase::Show(bool show) {
    gameObject().SetActive(show);
}

} // namespace Environment::Map::Object
