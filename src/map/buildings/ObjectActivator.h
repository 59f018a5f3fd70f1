#pragma once

#include "platform/common/Event.h"
#include "platform/scene/Component.h"

#include <string>

namespace Environment::Map::Object {

// Makes an object react to a tap: buildings and ships carry one, and whoever owns the object listens.
class ObjectActivator : public Platform::Scene::Component {
public:
    Platform::Event<> OnActivate;

    // Raises OnActivate; without listeners nothing happens.
    void Activate();

    std::string TypeName() const override { return "ObjectActivator"; }
};

} // namespace Environment::Map::Object
