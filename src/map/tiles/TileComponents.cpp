/*
 * Connects template fields to the tile components by registering a reader for each. The switch is
 * handled in two stages: its material sets are read once, and the function returned then adds a
 * switch to each object it is given. The MapTile reader takes its one field and adds the component
 * directly.
 */
#include "map/tiles/TileComponents.h"

#include "map/tiles/MapTile.h"
#include "map/tiles/WeatherMaterialSwitch.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TemplateFields.h"
#include "platform/scene/TemplateParser.h"

namespace Environment::Map {

namespace {

using Platform::Scene::TemplateFields;

WeatherMaterialSwitch::Materials ReadMaterials(const TemplateFields& fields, const char* key) {
    WeatherMaterialSwitch::Materials materials;
    for (const TemplateFields& material : fields.ObjectList(key)) {
        materials.push_back(Platform::Scene::ReadMaterial(material));
    }
    return materials;
}

// The sets are read once per template component: every tile of a kind shares them.
Platform::Scene::ComponentRegistry::Prepared PrepareWeatherMaterialSwitch(const TemplateFields& fields) {
    // Choice yields an index into the list and + 1 moves it to the SeasonType value, so "summer",
    // index 1, becomes 2. The names must therefore stay in the enum's order.
    const auto season =
        static_cast<SeasonType>(fields.Choice("mainSeason", {"spring", "summer", "autumn", "winter"}, 1) + 1);
    // The sets are matched to the fields of SeasonSets by position: spring, autumn, winter. All
    // three have the same type, so a swap would still compile.
    auto sets = std::make_shared<const WeatherMaterialSwitch::SeasonSets>(WeatherMaterialSwitch::SeasonSets{
        ReadMaterials(fields, "spring"), ReadMaterials(fields, "autumn"), ReadMaterials(fields, "winter")});
    // The function and each switch it adds share ownership of the sets, so these live until the
    // last holder is gone.
    return [season, sets = std::move(sets)](Platform::Scene::GameObject& object) {
        object.AddComponent<WeatherMaterialSwitch>(season, sets);
    };
}

void AddMapTile(Platform::Scene::GameObject& object, const TemplateFields& fields) {
    const int type = fields.Choice("tileType", {"none", "ground", "road", "water"}, 0);
    // Here the index is the enum value itself: "water" is 3, and the default 0 is None, a tile
    // that is neither walkable nor open to spawning.
    object.AddComponent<MapTile>(static_cast<MapTile::MapTileType>(type));
}

} // namespace

void RegisterTileComponents(Platform::Scene::ComponentRegistry& registry) {
    registry.RegisterPrepared("WeatherMaterialSwitch", PrepareWeatherMaterialSwitch);
    registry.Register("MapTile", AddMapTile);
}

} // namespace Environment::Map
