#include "map/objects/SeasonalDress.h"

namespace Environment::Map::Object::Interactive {

void DressForSeason(Platform::Scene::GameObject&, Season) {}

} // namespace Environment::Map::Object::Interactive
