#pragma once

#include "environment/IManagerSeasonsYear.h"
#include "map/objects/MapObjectTypes.h"
#include "map/tiles/TileComponents.h"
#include "platform/physics/ColliderTemplates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace MapObjectTests {

// A season manager the test sets by hand.
class FixedSeason : public Environment::Weather::IManagerSeasonsYear {
public:
    void SetCurrentSeason(Environment::Map::SeasonType season) override { Current = season; }
    Environment::Map::SeasonType CurrentSeason() const override { return Current; }
    Environment::Map::SeasonType Current = Environment::Map::SeasonType::Summer;
};

// A scene with its physics world and a template library that reads from `Templates` (then from
// `Fallback`), with the map object, season and collider types registered.
class MapObjectScene : public ::testing::Test {
protected:
    MapObjectScene() {
        Environment::Map::Object::RegisterMapObjectTypes(Registry);
        Environment::Map::RegisterTileComponents(Registry);
        Platform::Physics::RegisterTemplateTypes(Registry);
    }

    std::map<std::string, std::string> Templates;
    // Where templates not in `Templates` come from; none when empty.
    Platform::Scene::TemplateLibrary::TextSource Fallback;
    Platform::Scene::Scene World;
    Platform::Physics::PhysicsWorld Physics{World};
    Platform::Scene::ComponentRegistry Registry;
    Platform::Scene::TemplateLibrary Library{World, Registry,
                                             [this](const std::string& name) -> std::optional<std::string> {
                                                 auto found = Templates.find(name);
                                                 if (found != Templates.end()) {
                                                     return found->second;
                                                 }
                                                 return Fallback ? Fallback(name) : std::nullopt;
                                             }};
};

} // namespace MapObjectTests
