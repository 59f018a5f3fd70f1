/*
 * Turns the JSON preset file into the settings of the five object factories. Parse first reads the
 * text into PresetFile, whose members are optional, and ToPresets then checks each table and
 * copies its rows into the plain ObjectPreset form. The first bad row ends the whole parse with an
 * exception, so a caller gets the complete set of tables or none.
 */
#include "map/objects/MapObjectPresets.h"

#include "platform/json/Record.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Environment::Map::Object::Interactive {
namespace {

struct PresetRow {
    // Optional, so that a missing value can be told from an empty one and ToPresets can name the
    // row it belongs to.
    std::optional<std::string> type;
    std::optional<std::string> template_;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("type", &PresetRow::type), Field("template", &PresetRow::template_)};
    }
};

using PresetRows = std::optional<std::vector<PresetRow>>;

struct PresetFile {
    PresetRows trees;
    PresetRows stones;
    PresetRows herbs;
    PresetRows mushrooms;
    PresetRows chests;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("trees", &PresetFile::trees), Field("stones", &PresetFile::stones),
                          Field("herbs", &PresetFile::herbs), Field("mushrooms", &PresetFile::mushrooms),
                          Field("chests", &PresetFile::chests)};
    }
};

std::vector<ObjectPreset> ToPresets(const PresetRows& rows, const char* table) {
    std::vector<ObjectPreset> presets;
    // An absent table counts as an empty one; a factory given it throws MissingPresetError when
    // asked for a type.
    if (!rows) {
        return presets;
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const PresetRow& row = (*rows)[i];
        // Rows count from 0, so a fault in the third herb row is reported as "herbs[2]". Rows
        // repeating a type are kept, and FindPreset later takes the first.
        if (!row.type || !row.template_ || row.template_->empty()) {
            throw std::invalid_argument(std::string(table) + "[" + std::to_string(i) +
                                        "]: a preset needs a type and a template");
        }
        presets.push_back({*row.type, *row.template_});
    }
    return presets;
}

} // namespace

MapObjectPresets MapObjectPresets::Parse(std::string_view json) {
    const auto file = Platform::Json::FromJson<PresetFile>(json);
    MapObjectPresets presets;
    presets.Trees.TreePresets = ToPresets(file.trees, "trees");
    presets.Stones.StonePresets = ToPresets(file.stones, "stones");
    presets.Herbs.HerbPresets = ToPresets(file.herbs, "herbs");
    // The mushroom settings call their table TreePresets too; it is separate from that of the
    // trees.
    presets.Mushrooms.TreePresets = ToPresets(file.mushrooms, "mushrooms");
    presets.Chests._chestPresets = ToPresets(file.chests, "chests");
    return presets;
}

} // namespace Environment::Map::Object::Interactive
