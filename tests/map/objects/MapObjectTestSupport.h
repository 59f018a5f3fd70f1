#pragma once

#include "map/objects/MapObjectTypes.h"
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

// A scene with its physics world and a template library that reads from `Templates`, with the map
// object and collider types registered.
class MapObjectScene : public ::testing::Test {
protected:
    MapObjectScene() {
        Environment::Map::Object::RegisterMapObjectTypes(Registry);
        Platform::Physics::RegisterTemplateTypes(Registry);
    }

    std::map<std::string, std::string> Templates;
    Platform::Scene::Scene World;
    Platform::Physics::PhysicsWorld Physics{World};
    Platform::Scene::ComponentRegistry Registry;
    Platform::Scene::TemplateLibrary Library{
        World, Registry, [this](const std::string& name) -> std::optional<std::string> {
            auto found = Templates.find(name);
            return found == Templates.end() ? std::nullopt : std::optional(found->second);
        }};
};

} // namespace MapObjectTests
