#pragma once

#include "characters/IObstacle.h"
#include "map/objects/ScannableObject.h"
#include "platform/scene/Math.h"

#include <string>

namespace Environment::Map::Object::Interactive {

// A tree to chop. While it is being chopped it shrinks step by step.
// Characters walking into it retreat.
class TreeObject : public ScannableObject, public TuvraClient::Gameplay::IObstacle {
public:
    // Makes a tree of an item type, standing at a position.
    class Factory {
    public:
        virtual ~Factory() = default;
        // Throws for a type without a template.
        virtual TreeObject& Create(const std::string& type, const Platform::Scene::Vector3& position) = 0;
    };

    // The chopping progress: level 2 is three quarters of the full size, level 3 half; other levels leave
    // the size as it is.
    void SetLevel(int level);

    std::string TypeName() const override { return "TreeObject"; }
};

} // namespace Environment::Map::Object::Interactive
