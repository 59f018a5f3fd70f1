/*
 * Keeps the season as one digit of text in the settings store, and checks that text on reading,
 * since the store can hold any string.
 */
#include "environment/SeasonSetting.h"

#include "platform/common/Log.h"
#include "platform/storage/ISettingsStore.h"

#include <string>

namespace Environment::Weather {

std::optional<SeasonType> SeasonSetting::Chosen() const {
    if (!_store.HasKey(Key)) {
        return std::nullopt;
    }
    const std::string text = _store.GetString(Key);
    // The length test refuses "12" and "03"; "3" passes and '3' - '0' gives the season value 3.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '4') {
        return static_cast<SeasonType>(text[0] - '0');
    }
    Platform::Log::Warning("stored setting Season '" + text + "' is not a season from 1 to 4: ignored");
    return std::nullopt;
}

void SeasonSetting::Choose(std::optional<SeasonType> season) {
    if (season) {
        _store.SetString(Key, std::to_string(static_cast<int>(*season)));
    } else {
        _store.DeleteKey(Key);
    }
    // Removing the choice needs saving as much as storing one does.
    if (!_store.Save()) {
        Platform::Log::Warning("the Season setting could not be saved; it is kept for this run");
    }
}

} // namespace Environment::Weather
