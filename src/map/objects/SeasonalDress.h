#pragma once

#include "map/SeasonType.h"

namespace Platform::Scene {
class GameObject;
}

namespace Environment::Map::Object::Interactive {

using Season = Environment::Map::SeasonType;

// Dresses an object for a season: its own material switch first, then every switch of the object and its
// parts (the own one a second time, which changes nothing more). Parts hidden now are dressed too, so a
// model shown later (the scanned look) wears the same season.
void DressForSeason(Platform::Scene::GameObject& object, Season season);

} // namespace Environment::Map::Object::Interactive
