#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Environment::Map::Provider {

// One map of the world: the name the compass label shows and the packaged resource holding its data.
struct MapConfig {
    std::string name;
    std::string map;
};

// The map list. The index of a map in `maps` is its map number everywhere (0 to 3 in the game).
struct MapProviderSettings {
    std::vector<MapConfig> maps;

    // The packaged list's resource name.
    static constexpr std::string_view ResourceName = "maps";

    // Reads {"maps": [{"name": ..., "map": ...}, ...]}. Throws Platform::Json::JsonError naming the
    // field on bad text, and std::invalid_argument when the list is empty or a map has no resource.
    static MapProviderSettings FromJson(std::string_view text);
};

} // namespace Environment::Map::Provider
