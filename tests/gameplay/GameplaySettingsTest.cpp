/*
 * Loads the packaged gameplay settings from the source tree's assets, checks that their lists are
 * filled and that the effects looked up by name exist, and then checks when ScreenSleepControl
 * switches the screen saver off and on, using a saver that records the calls.
 */
#include "app/GameplaySettingsInstaller.h"
#include "core/ScreenSleepControl.h"
#include "platform/storage/ResourceLocator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace TuvraClient::Gameplay {
namespace {

TEST(GameplaySettings, EveryTreeTypeHasItsMarkerEffect) {
    const GameplaySettingsInstaller settings =
        GameplaySettingsInstaller::Packaged(Platform::Storage::ResourceLocator(TUVRA_SOURCE_DIR "/assets"));
    // Asserted because the loop over the trees below would pass without checking anything if the
    // list were empty.
    ASSERT_FALSE(settings.TreeFactoryConfig.TreePresets.empty());
    EXPECT_FALSE(settings.MapTilesConfig.Tiles.empty());
    EXPECT_FALSE(settings.MountainsProviderSettings.Mountains.empty());
    const auto& effects = settings.VfxFactoryConfig.VisualEffectPresets;
    const auto hasEffect = [&effects](const std::string& name) {
        return std::ranges::any_of(effects, [&name](const auto& preset) { return preset.Name == name; });
    };
    for (const auto& tree : settings.TreeFactoryConfig.TreePresets) {
        EXPECT_TRUE(hasEffect(tree.Type)) << tree.Type;
    }
    EXPECT_TRUE(hasEffect("ore_marker"));
    EXPECT_TRUE(hasEffect("freeze"));
}

// Records what the game asked of the system's screen saver.
struct RecordingScreenSaver final : Platform::IScreenSaver {
    void SetEnabled(bool enabled) override { Calls.push_back(enabled); }
    std::vector<bool> Calls;
};

TEST(ScreenSleepControl, KeepsTheScreenOnWhileTheSceneLivesAndGivesTheSwitchBack) {
    RecordingScreenSaver saver;
    {
        // The inner scope ends the control's life, and its destructor makes the second recorded
        // call, `true`.
        Base::ScreenSleepControl control(&saver);
        control.KeepScreenOn();
        EXPECT_EQ(saver.Calls, std::vector<bool>{false});
    }
    EXPECT_EQ(saver.Calls, (std::vector<bool>{false, true}));
    { Base::ScreenSleepControl untouched(&saver); }
    EXPECT_EQ(saver.Calls.size(), 2u) << "a scene that never kept the screen on gives nothing back";
    Base::ScreenSleepControl headless(nullptr);
    // With a null saver there is nothing to record; getting through this call and the destructor
    // is the whole check.
    headless.KeepScreenOn();
}

} // namespace
} // namespace TuvraClient::Gameplay
