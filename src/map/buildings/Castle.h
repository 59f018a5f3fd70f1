#pragma once

#include "map/buildings/MapObjBase.h"

namespace Environment::Map::Object {

// The castle at the centre of the central map.
class Castle : public MapObjBase {
public:
    std::string TypeName() const override { return "Castle"; }
};

} // namespace Environment::Map::Object
