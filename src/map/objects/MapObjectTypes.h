#pragma once

namespace Platform::Scene {
class ComponentRegistry;
}

namespace Environment::Map::Object {

// Registers the component types templates of map objects and buildings name:
//   "TreeObject", "StoneObject": "inactiveModel", "activeModel" (paths of parts below the object, the
//     plain and the scanned look; either may be left out);
//   "HerbObject", "MushroomObject", "ChestObject", "MapObjBase", "Castle", "PortObj", "AcademyObject",
//   "CastleGate", "ObjectActivator": no fields.
void RegisterMapObjectTypes(Platform::Scene::ComponentRegistry& registry);

} // namespace Environment::Map::Object
