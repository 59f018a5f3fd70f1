/*
 * Gives tests the asset files from the source tree, found through TUVRA_SOURCE_DIR, instead of
 * texts written by hand. The template source and palette are static, so a fixture can set up its
 * library without the preset tables. Constructing the object parses those tables once, and
 * Factories then combines them with the caller's library.
 */
#pragma once

#include "MapObjectTestSupport.h"
#include "map/objects/ChestFactory.h"
#include "map/objects/HerbFactory.h"
#include "map/objects/MapObjectPresets.h"
#include "map/objects/MushroomFactory.h"
#include "map/objects/StoneFactory.h"
#include "map/objects/TreeFactory.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/TemplateLibrary.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace MapObjectTests {

inline std::filesystem::path TemplateFolder() {
    return std::filesystem::path(TUVRA_SOURCE_DIR) / "assets/templates";
}

// A file that cannot be opened yields an empty string and no error here, so a wrong path first
// shows where the text is parsed.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The packaged templates, palette and preset tables, with the five factories made from them.
class PackagedObjects {
public:
    // Factories fills this by position, so the order of the fields must match the order of its
    // braces.
    struct FactorySet {
        Environment::Map::Object::Interactive::TreeFactory Trees;
        Environment::Map::Object::Interactive::StoneFactory Stones;
        Environment::Map::Object::Interactive::HerbFactory Herbs;
        Environment::Map::Object::Interactive::MushroomFactory Mushrooms;
        Environment::Map::Object::Interactive::ChestFactory Chests;
    };

    PackagedObjects()
        : _presets(Environment::Map::Object::Interactive::MapObjectPresets::Parse(
              ReadText(TemplateFolder() / "objects/map_object_presets.json"))) {}

    // Points `library` at the packaged templates and palette.
    static Platform::Scene::TemplateLibrary::TextSource Source() {
        return Platform::Scene::TemplateLibrary::FolderSource(TemplateFolder());
    }
    static Platform::Scene::ColorPalette Palette() {
        return Platform::Scene::ColorPalette::FromJson(
            "palette", ReadText(std::filesystem::path(TUVRA_SOURCE_DIR) / "assets/art/palette.json"));
    }

    const Environment::Map::Object::Interactive::MapObjectPresets& Presets() const { return _presets; }

    FactorySet Factories(Platform::Scene::TemplateLibrary& library) const {
        return {{library, _presets.Trees, Seasons},
                {library, _presets.Stones},
                {library, _presets.Herbs},
                {library, _presets.Mushrooms},
                {library, _presets.Chests}};
    }

    // Public so that a test can change the season between calls to Factories; of the five
    // factories, the tree factory alone receives it.
    FixedSeason Seasons;

private:
    Environment::Map::Object::Interactive::MapObjectPresets _presets;
};

} // namespace MapObjectTests
