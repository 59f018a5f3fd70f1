#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Environment::Map::Object::Interactive {

// One row of a factory's preset table: the item type the server names and the template drawn for it.
struct ObjectPreset {
    std::string Type;
    std::string Template;
};

using TreePreset = ObjectPreset;
using StonePreset = ObjectPreset;
using HerbPreset = ObjectPreset;
using MushroomPreset = ObjectPreset;
using ChestPreset = ObjectPreset;

// The first preset, in table order, whose type equals `type` exactly; nullptr when none does.
inline const ObjectPreset* FindPreset(const std::vector<ObjectPreset>& presets, std::string_view type) {
    for (const ObjectPreset& preset : presets) {
        if (preset.Type == type) {
            return &preset;
        }
    }
    return nullptr;
}

} // namespace Environment::Map::Object::Interactive
