#pragma once

#include "map/buildings/MapObjBase.h"

namespace Environment::Map::Object {

// The port on the western coast of the central map, where the ships lie.
class PortObj : public MapObjBase {
public:
    std::string TypeName() const override { return "PortObj"; }
};

} // namespace Environment::Map::Object
