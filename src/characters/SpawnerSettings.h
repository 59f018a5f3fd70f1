#pragma once

#include "platform/json/Record.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraClient::Gameplay {

// Character creation asked of settings without a model to make.
class CharactersConfigError : public std::runtime_error {
public:
    CharactersConfigError() : std::runtime_error("Characters config is empty") {}
};

// Which character template each race, sex and account level is made from; read from the packaged
// "characters.json".
struct SpawnerSettings {
    struct CharacterConfig {
        // The race code as the server sends it (`rc`).
        int Race = 0;
        // Template names, index = account level - 1.
        std::optional<std::vector<std::string>> MalePrefabs;
        std::optional<std::vector<std::string>> FemalePrefabs;

        // The model for a sex and account level: the level's entry, or the first when the level has
        // none. Throws CharactersConfigError when the sex has no models.
        const std::string& GetPrefab(bool male, int accLvl) const;

        static constexpr auto Fields() {
            using Platform::Json::Field;
            return std::tuple{Field("Race", &CharacterConfig::Race),
                              Field("MalePrefabs", &CharacterConfig::MalePrefabs),
                              Field("FemalePrefabs", &CharacterConfig::FemalePrefabs)};
        }
    };

    std::optional<std::vector<CharacterConfig>> Characters;

    // The first config of the race, or the first config when none matches. Throws CharactersConfigError
    // when there are none.
    const CharacterConfig& GetRace(int race) const;

    static constexpr auto Fields() {
        return std::tuple{Platform::Json::Field("Characters", &SpawnerSettings::Characters)};
    }
};

} // namespace TuvraClient::Gameplay
