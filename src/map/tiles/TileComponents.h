#pragma once

namespace Platform::Scene {
class ComponentRegistry;
}

namespace Environment::Map {

// Lets templates name the tile and season components:
//   { "type": "WeatherMaterialSwitch", "mainSeason": "summer",
//     "spring": [ { "color": "@grass.spring" } ], "autumn": [...], "winter": [...] }
//   { "type": "MapTile", "tileType": "ground" }   (none, ground, road, water)
// "mainSeason" defaults to summer; a missing set is an empty one.
void RegisterTileComponents(Platform::Scene::ComponentRegistry& registry);

} // namespace Environment::Map
