/*
 * Keeps the launcher's settings as one JSON text in a settings store, with a copy in memory.
 * UseStore must come first, or Store throws. Settings loads the copy on first use and returns it
 * by reference, so callers can change it in place and then write it back with SaveSettings.
 */
#include "core/config/LauncherSettings.h"

#include "platform/common/Log.h"
#include "platform/json/Record.h"
#include "platform/storage/ISettingsStore.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

namespace TuvraClient::Launcher {
namespace {

struct StoredForm {
    int BattleType = 0;
    static constexpr auto Fields() {
        return std::tuple{Platform::Json::Field("BattleType", &StoredForm::BattleType)};
    }
};

Platform::Storage::ISettingsStore* BoundStore = nullptr;
std::optional<LauncherSettings> Loaded;

Platform::Storage::ISettingsStore& Store() {
    if (BoundStore == nullptr) {
        throw std::logic_error("launcher settings used before a settings store was bound");
    }
    return *BoundStore;
}

} // namespace

LauncherSettings LauncherSettings::LoadOrCreate(Platform::Storage::ISettingsStore& store) {
    // A missing key is first written with the defaults, so the read below takes the same path on a
    // first run as later.
    if (!store.HasKey(SettingsToken)) {
        Save(LauncherSettings{}, store);
    }
    std::string text = store.GetString(SettingsToken);
    try {
        auto stored = Platform::Json::FromJson<StoredForm>(text);
        return LauncherSettings{stored.BattleType};
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("stored launcher settings are unreadable, using defaults: ") +
                               error.what());
        // The unreadable text stays in the store until the next save replaces it.
        return LauncherSettings{};
    }
}

void LauncherSettings::Save(const LauncherSettings& settings, Platform::Storage::ISettingsStore& store) {
    store.SetString(SettingsToken, Platform::Json::ToJson(StoredForm{settings.BattleType}));
    if (!store.Save()) {
        Platform::Log::Warning(
            "launcher settings could not be saved; the choice holds until the client exits");
    }
}

LauncherSettings& LauncherSettings::Settings() {
    if (!Loaded) {
        Loaded = LoadOrCreate(Store());
    }
    return *Loaded;
}

void LauncherSettings::SaveSettings() {
    // Goes through Settings, so a save before any read loads the stored values first and writes
    // those back.
    Save(Settings(), Store());
}

void LauncherSettings::UseStore(Platform::Storage::ISettingsStore& store) {
    // Leaves Loaded alone: once the settings are loaded, a newly bound store receives the saves
    // but is not read.
    BoundStore = &store;
}

} // namespace TuvraClient::Launcher
