/*
 * Turns a tile kind into a scene object: the kind indexes the template names, the library
 * instantiates that template, and the MapTile found on the new object places itself.
 */
#include "map/tiles/MapTileFactory.h"

#include "map/tiles/MapTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

namespace Environment::Map {

MapTileFactory::Settings MapTileFactory::Settings::Packaged() {
    // The order is the mapping: kind 0 is tiles/grass and kind 11 tiles/water_shallow. Inserting
    // or moving a name changes the template of every kind after it, so new names belong at the
    // end.
    return {{"tiles/grass", "tiles/flower_meadow", "tiles/forest_floor", "tiles/sand", "tiles/rocky_ground",
             "tiles/road_straight", "tiles/road_corner", "tiles/road_junction", "tiles/road_crossing",
             "tiles/road_end", "tiles/water_deep", "tiles/water_shallow", "tiles/shore_straight",
             "tiles/shore_outer_corner", "tiles/shore_inner_corner", "tiles/river_straight",
             "tiles/river_corner", "tiles/plaza", "tiles/field"}};
}

MapTileFactory::MapTileFactory(Platform::Scene::TemplateLibrary& container, Settings settings)
    : _container(container), _settings(std::move(settings)) {}

MapTile& MapTileFactory::Create(std::uint8_t type, const TuvraClient::Network::IntPoint& point,
                                std::int16_t direction, SeasonType season) {
    // The kind is unsigned, so only the upper bound needs a test; with the 19 packaged names, 18
    // passes and 19 throws.
    if (type >= _settings.Tiles.size()) {
        throw TileError("no tile template for tile kind " + std::to_string(type));
    }
    const std::string& name = _settings.Tiles[type];
    Platform::Scene::GameObject& object = _container.Instantiate(name);
    auto* tile = object.GetComponent<MapTile>();
    if (tile == nullptr) {
        // The object is already in the scene, so it must be destroyed before the throw.
        object.GetScene().Destroy(object);
        throw TileError("template '" + name + "' of tile kind " + std::to_string(type) + " has no MapTile");
    }
    tile->Place(point, direction, season);
    return *tile;
}

} // namespace Environment::Map
