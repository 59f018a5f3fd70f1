#pragma once

#include "environment/IManagerSeasonsYear.h"

#include <optional>
#include <string_view>

namespace Platform::Storage {
class ISettingsStore;
}

namespace Environment::Weather {

// The season the player chose on the launcher to see the world in, stored as "Season" = "1" to "4".
// No stored value means no choice: the world shows the season the application sets.
class SeasonSetting {
public:
    static constexpr std::string_view Key = "Season";

    explicit SeasonSetting(Platform::Storage::ISettingsStore& store) : _store(store) {}

    // A stored value that is not a season number is logged and counts as no choice.
    std::optional<SeasonType> Chosen() const;
    // Stores the choice (none removes it) and saves the store.
    void Choose(std::optional<SeasonType> season);

private:
    Platform::Storage::ISettingsStore& _store;
};

} // namespace Environment::Weather
