#pragma once

#include <cstdint>
#include <string>

namespace Environment::Map::Object {

// The common ground of the objects standing on the map. For now: the id every client derives from an
// object's position, which the server and the other clients use to name the same object.
class MapObjectBase {
public:
    // The text of (x, z) hashed: both written at most 7 significant digits, general format, back to back.
    static std::int32_t GetId(float x, float z);

    // One coordinate as GetId writes it: "12.5", "-40", "1E-05", "1E+07".
    static std::string IdText(float value);
};

} // namespace Environment::Map::Object
