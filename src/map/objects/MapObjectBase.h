#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <string>

namespace Environment::Map::Object {

// The common ground of the objects standing on the map (trees, stones, herbs, mushrooms, chests): the id
// every client derives from an object's position, which the server and the other clients use to name the
// same object, placing on the ground and removal.
class MapObjectBase : public Platform::Scene::Component {
public:
    // Moves the object to `position` with its height taken from the map tile below (layer 8); where no
    // tile lies below, the height given is kept.
    void Init(const Platform::Scene::Vector3& position);

    // Destroys the object (at the end of the frame, like every destroy).
    void DisposeItem();

    // The text of (x, z) hashed: both written at most 7 significant digits, general format, back to back.
    static std::int32_t GetId(float x, float z);

    // One coordinate as GetId writes it: "12.5", "-40", "1E-05", "1E+07".
    static std::string IdText(float value);

    // `position` with its height on the first map tile a ray from 10 units above meets, unchanged when
    // the ray meets none.
    static Platform::Scene::Vector3 SnapToGround(const Platform::Scene::Scene& scene,
                                                 const Platform::Scene::Vector3& position);
};

} // namespace Environment::Map::Object
