/*
 * Gives a tile its season's look, its turn and its place in the world, the last worked out from a
 * grid point.
 */
#include "map/tiles/MapTile.h"

#include "map/Transformation.h"
#include "map/tiles/WeatherMaterialSwitch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Environment::Map {

void MapTile::TryChangeSeasonYear() {
    if (auto* own = gameObject().GetComponent<WeatherMaterialSwitch>()) {
        own->TryChangeSeasonType(_seasonType);
    }
    for (WeatherMaterialSwitch* weather : gameObject().GetComponentsInChildren<WeatherMaterialSwitch>(true)) {
        weather->TryChangeSeasonType(_seasonType);
    }
}

void MapTile::Place(const TuvraClient::Network::IntPoint& point, std::int16_t direction, SeasonType season) {
    // Stored first because TryChangeSeasonYear takes the season from the tile, not from an
    // argument.
    SetSeasonType(season);
    TryChangeSeasonYear();
    const float side = static_cast<float>(Transformation::TileSide);
    transform().SetRotation(Platform::Scene::Euler(0.0f, static_cast<float>(direction), 0.0f));
    // The grid point's y becomes the world's z: with a side of 5, point (3, -2) stands at (15, 0,
    // -10).
    transform().SetPosition({side * static_cast<float>(point.x), 0.0f, side * static_cast<float>(point.y)});
}

} // namespace Environment::Map
