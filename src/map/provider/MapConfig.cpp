/*
 * Parses the map list in two steps: the JSON text goes into records whose fields are all optional,
 * then FromJson checks them and copies them into plain settings. One bad entry throws, so a caller
 * gets the complete list in file order or nothing.
 */
#include "map/provider/MapConfig.h"

#include "platform/json/Record.h"

#include <optional>
#include <stdexcept>
#include <tuple>

namespace Environment::Map::Provider {
namespace {

struct MapConfigRecord {
    std::optional<std::string> name;
    std::optional<std::string> map;
    static constexpr auto Fields() {
        return std::tuple{Platform::Json::Field("name", &MapConfigRecord::name),
                          Platform::Json::Field("map", &MapConfigRecord::map)};
    }
};

struct MapListRecord {
    std::optional<std::vector<MapConfigRecord>> maps;
    static constexpr auto Fields() { return std::tuple{Platform::Json::Field("maps", &MapListRecord::maps)}; }
};

} // namespace

MapProviderSettings MapProviderSettings::FromJson(std::string_view text) {
    const auto list = Platform::Json::FromJson<MapListRecord>(text);
    // An absent "maps" field and an empty array are treated alike, so a returned list has at least
    // map 0, which MapProvider loads at construction.
    if (!list.maps || list.maps->empty()) {
        throw std::invalid_argument("the map list names no map");
    }
    MapProviderSettings settings;
    for (std::size_t i = 0; i < list.maps->size(); ++i) {
        const MapConfigRecord& record = (*list.maps)[i];
        if (!record.map || record.map->empty()) {
            throw std::invalid_argument("map " + std::to_string(i) + " of the map list names no resource");
        }
        // A missing name is accepted and becomes an empty string; only the resource is required.
        settings.maps.push_back({record.name.value_or(std::string()), *record.map});
    }
    return settings;
}

} // namespace Environment::Map::Provider
