#pragma once

#include "map/objects/MapObjectBase.h"
#include "platform/scene/Math.h"

#include <string>

namespace Environment::Map::Object::Interactive {

// A mushroom to pick. Unlike the other kinds it is set on the ground where it is made.
class MushroomObject : public MapObjectBase {
public:
    class Factory {
    public:
        virtual ~Factory() = default;
        // Throws for a type without a template.
        virtual MushroomObject& Create(const std::string& type, const Platform::Scene::Vector3& position) = 0;
    };

    std::string TypeName() const override { return "MushroomObject"; }
};

} // namespace Environment::Map::Object::Interactive
