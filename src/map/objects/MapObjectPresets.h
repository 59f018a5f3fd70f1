#pragma once

#include "map/objects/ChestFactory.h"
#include "map/objects/HerbFactory.h"
#include "map/objects/MushroomFactory.h"
#include "map/objects/StoneFactory.h"
#include "map/objects/TreeFactory.h"

#include <string_view>

namespace Environment::Map::Object::Interactive {

// The preset tables of the five object factories, kept together in one packaged file:
//   { "trees": [ { "type": "w0", "template": "objects/tree_oak" }, ... ],
//     "stones": [...], "herbs": [...], "mushrooms": [...], "chests": [...] }
struct MapObjectPresets {
    TreeFactory::Settings Trees;
    StoneFactory::Settings Stones;
    HerbFactory::Settings Herbs;
    MushroomFactory::Settings Mushrooms;
    ChestFactory::Settings Chests;

    // Throws Platform::Json::JsonError naming the key of a bad value, std::invalid_argument for a row
    // without its type or template.
    static MapObjectPresets Parse(std::string_view json);
};

} // namespace Environment::Map::Object::Interactive
