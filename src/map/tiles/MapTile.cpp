#include "map/tiles/MapTile.h"

#include "map/tiles/WeatherMaterialSwitch.h"
#include "platform/scene/GameObject.h"

namespace Environment::Map {

void MapTile::TryChangeSeasonYear() {
    if (auto* own = gameObject().GetComponent<WeatherMaterialSwitch>()) {
        own->TryChangeSeasonType(_seasonType);
    }
    for (WeatherMaterialSwitch* weather : gameObject().GetComponentsInChildren<WeatherMaterialSwitch>(true)) {
        weather->TryChangeSeasonType(_seasonType);
    }
}

} // namespace Environment::Map
