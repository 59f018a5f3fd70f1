/*
 * Hands one season to the material switches of an object's whole tree; an object without a switch
 * keeps its look, and each switch decides for itself whether the season changes anything.
 */
#include "map/objects/SeasonalDress.h"

#include "map/tiles/WeatherMaterialSwitch.h"
#include "platform/scene/GameObject.h"

namespace Environment::Map::Object::Interactive {

void DressForSeason(Platform::Scene::GameObject& object, Season season) {
    if (auto* own = object.GetComponent<WeatherMaterialSwitch>()) {
        own->TryChangeSeasonType(season);
    }
    for (WeatherMaterialSwitch* part : object.GetComponentsInChildren<WeatherMaterialSwitch>(true)) {
        part->TryChangeSeasonType(season);
    }
}

} // namespace Environment::Map::Object::Interactive
