#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Environment::Map::Object {

// A fixed building of the central map. It lives as long as the game scene and is only shown or hidden.
class MapObjBase : public Platform::Scene::Component {
public:
    // Activates or deactivates the building's object, with its colliders.
    void Show(bool show);

    std::string TypeName() const override { return "MapObjBase"; }
};

} // namespace Environment::Map::Object
