#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Environment::Map::Object {

// Marks the castle's gate, the opening in its walls that characters walk through.
class CastleGate : public Platform::Scene::Component {
public:
    std::string TypeName() const override { return "CastleGate"; }
};

} // namespace Environment::Map::Object
