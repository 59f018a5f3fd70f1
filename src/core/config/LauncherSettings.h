#pragma once

#include <string_view>

namespace Platform::Storage {
class ISettingsStore;
}

namespace TuvraClient::Launcher {

// The player's launcher choice, kept in the stored settings under "app_settings" as {"BattleType":N}.
// Process-wide and loaded once, on the first use of Settings().
struct LauncherSettings {
    static constexpr std::string_view SettingsToken = "app_settings";

    // 0: the "2D" battle view (the default), 1: "3D".
    int BattleType = 0;

    // Loads on first use from the store bound with UseStore (which must happen before).
    static LauncherSettings& Settings();
    // Writes Settings() under "app_settings" and saves the store.
    static void SaveSettings();
    static void UseStore(Platform::Storage::ISettingsStore& store);

    // The first-use algorithm on a given store: with no "app_settings", stores the defaults first;
    // then reads the stored text back. Unreadable stored text is logged and gives the defaults.
    static LauncherSettings LoadOrCreate(Platform::Storage::ISettingsStore& store);
    static void Save(const LauncherSettings& settings, Platform::Storage::ISettingsStore& store);
};

} // namespace TuvraClient::Launcher
