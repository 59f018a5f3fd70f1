/*
 * Finds a character's template name in two lookups, a race's config and then a name by sex and
 * level; each falls back to the first element, and an absent or empty list throws.
 */
#include "characters/SpawnerSettings.h"

#include <algorithm>

namespace TuvraClient::Gameplay {

const std::string& SpawnerSettings::CharacterConfig::GetPrefab(bool male, int accLvl) const {
    const auto& prefabs = male ? MalePrefabs : FemalePrefabs;
    if (!prefabs || prefabs->empty()) {
        throw CharactersConfigError();
    }
    // Level 1 reads index 0. With three names, level 4 gives index 3 and level 0 gives -1, so both
    // take the first name.
    const long index = static_cast<long>(accLvl) - 1;
    return index >= 0 && index < static_cast<long>(prefabs->size()) ? (*prefabs)[index] : prefabs->front();
}

const SpawnerSettings::CharacterConfig& SpawnerSettings::GetRace(int race) const {
    if (!Characters || Characters->empty()) {
        throw CharactersConfigError();
    }
    const auto found = std::find_if(Characters->begin(), Characters->end(),
                                    [race](const CharacterConfig& config) { return config.Race == race; });
    return found == Characters->end() ? Characters->front() : *found;
}

} // namespace TuvraClient::Gameplay
