#pragma once

#include "characters/effects/VisualEffectFactory.h"
#include "characters/sailing/SailingController.h"
#include "map/mountains/MountainsProvider.h"
#include "map/objects/MapObjectPresets.h"
#include "map/tiles/MapTileFactory.h"
#include "panels/bag/BagPanelSettings.h"

namespace Platform::Storage {
class ResourceLocator;
}

namespace TuvraClient::Gameplay {

// The settings of the game scene's factories and controllers, gathered in one place and held once each
// for the life of the scene: whoever makes a factory takes its settings from here.
class GameplaySettingsInstaller {
public:
    static constexpr const char* ObjectPresetsResource = "templates/objects/map_object_presets";

    Environment::Map::MapTileFactory::Settings MapTilesConfig;
    Environment::Map::Object::Interactive::TreeFactory::Settings TreeFactoryConfig;
    Environment::Map::Object::Interactive::StoneFactory::Settings StoneFactoryConfig;
    Environment::Map::Object::Interactive::MushroomFactory::Settings MushroomFactoryConfig;
    Environment::Map::Object::Interactive::HerbFactory::Settings HerbFactoryConfig;
    Environment::Map::Object::Interactive::ChestFactory::Settings ChestFactoryConfig;
    VisualEffectFactory::Settings VfxFactoryConfig;
    Sailing::SailingController::Settings SailingConfig;
    Environment::Map::MountainsProvider::Settings MountainsProviderSettings;
    UI::BagPanelSettings BagPanelConfig;

    // The packaged settings. The map object presets are read from the resources; when they are missing
    // or bad that is logged and every object type is unknown (each item is then refused with its log
    // line).
    static GameplaySettingsInstaller Packaged(const Platform::Storage::ResourceLocator& resources);
};

} // namespace TuvraClient::Gameplay
