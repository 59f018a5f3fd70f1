#pragma once

#include "environment/IManagerSeasonsYear.h"

namespace Platform::Scene {
class GameObject;
}

namespace Environment::Map::Object::Interactive {

using Season = Environment::Weather::SeasonType;

// Dresses an object for a season: its own material switch first, then every switch of the object and its
// parts (the own one a second time, which changes nothing more).
void DressForSeason(Platform::Scene::GameObject& object, Season season);

} // namespace Environment::Map::Object::Interactive
