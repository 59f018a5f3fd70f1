/*
 * Tells the component registry how to build the components of map objects and buildings that
 * templates refer to by name. RegisterMapObjectTypes pairs each name with a C++ type through one
 * of two helpers: RegisterPlain for components added as they are, and RegisterScannable for those
 * that also take two model paths from the template's fields.
 */
#include "map/objects/MapObjectTypes.h"

#include "map/buildings/AcademyObject.h"
#include "map/buildings/Castle.h"
#include "map/buildings/CastleGate.h"
#include "map/buildings/ObjectActivator.h"
#include "map/buildings/PortObj.h"
#include "map/objects/ChestObject.h"
#include "map/objects/HerbObject.h"
#include "map/objects/MushroomObject.h"
#include "map/objects/StoneObject.h"
#include "map/objects/TreeObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Environment::Map::Object {
namespace {

// A component whose template entry carries no fields of its own.
template <class T> void RegisterPlain(Platform::Scene::ComponentRegistry& registry, const char* name) {
    // The lambda captures nothing: T is fixed at compile time, so each instantiation registers a
    // callback of its own for one component type.
    registry.Register(name, [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields&) {
        object.AddComponent<T>();
    });
}

template <class T> void RegisterScannable(Platform::Scene::ComponentRegistry& registry, const char* name) {
    registry.Register(
        name, [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields& fields) {
            auto& scannable = object.AddComponent<T>();
            // ScannableObject looks the parts up in Awake, so the paths have to be stored before
            // that runs.
            scannable.SetModelPaths(fields.String("inactiveModel"), fields.String("activeModel"));
        });
}

} // namespace

void RegisterMapObjectTypes(Platform::Scene::ComponentRegistry& registry) {
    using namespace Interactive;
    // The strings are the names templates use, so renaming a class must leave them as they are.
    RegisterScannable<TreeObject>(registry, "TreeObject");
    RegisterScannable<StoneObject>(registry, "StoneObject");
    RegisterPlain<HerbObject>(registry, "HerbObject");
    RegisterPlain<MushroomObject>(registry, "MushroomObject");
    RegisterPlain<ChestObject>(registry, "ChestObject");
    RegisterPlain<MapObjBase>(registry, "MapObjBase");
    RegisterPlain<Castle>(registry, "Castle");
    RegisterPlain<PortObj>(registry, "PortObj");
    RegisterPlain<AcademyObject>(registry, "AcademyObject");
    RegisterPlain<CastleGate>(registry, "CastleGate");
    RegisterPlain<ObjectActivator>(registry, "ObjectActivator");
}

} // namespace Environment::Map::Object
