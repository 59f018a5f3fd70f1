/*
 * Gathers the game scene's settings from two kinds of source: the map object presets, parsed from
 * a text resource, and the packaged defaults that the other settings types supply themselves. A
 * failed preset load does not stop the rest, so the caller gets a filled struct either way.
 */
#include "app/GameplaySettingsInstaller.h"

#include "platform/common/Log.h"
#include "platform/storage/ResourceLocator.h"

#include <exception>
#include <string>

namespace TuvraClient::Gameplay {
namespace {

namespace Interactive = Environment::Map::Object::Interactive;

Interactive::MapObjectPresets LoadPresets(const Platform::Storage::ResourceLocator& resources) {
    try {
        // Both the read and the parse sit inside the try, so a std::exception from either ends in
        // the same empty presets as a missing text.
        if (const auto text = resources.LoadText(GameplaySettingsInstaller::ObjectPresetsResource)) {
            return Interactive::MapObjectPresets::Parse(*text);
        }
        Platform::Log::Error("GameplaySettingsInstaller: the map object presets are missing");
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("GameplaySettingsInstaller: bad map object presets: ") +
                             error.what());
    }
    return {};
}

} // namespace

GameplaySettingsInstaller
GameplaySettingsInstaller::Packaged(const Platform::Storage::ResourceLocator& resources) {
    // Not const, so that the five factory settings can be moved out of it below; it is not read
    // again afterwards.
    Interactive::MapObjectPresets presets = LoadPresets(resources);
    return {
        .MapTilesConfig = Environment::Map::MapTileFactory::Settings::Packaged(),
        .TreeFactoryConfig = std::move(presets.Trees),
        .StoneFactoryConfig = std::move(presets.Stones),
        .MushroomFactoryConfig = std::move(presets.Mushrooms),
        .HerbFactoryConfig = std::move(presets.Herbs),
        .ChestFactoryConfig = std::move(presets.Chests),
        .VfxFactoryConfig = VisualEffectFactory::Settings::Packaged(),
        .SailingConfig = Sailing::SailingController::Settings::Packaged(),
        .MountainsProviderSettings = Environment::Map::MountainsProvider::Settings::Packaged(),
        .BagPanelConfig = UI::BagPanelSettings::Packaged(),
    };
}

} // namespace TuvraClient::Gameplay
