/*
 * Checks how the current season is held, how a stored choice overrides the one the application
 * sets, and how that choice is saved. The stored form is a digit in text under the key "Season",
 * "1" to "4" for spring to winter. An in-memory store lets the tests read the saved values and
 * count the saves.
 */
#include "environment/ManagerSeasonsYear.h"
#include "environment/SeasonSetting.h"
#include "environment/WeatherInstaller.h"
#include "panels/PanelTestSupport.h"
#include "platform/scene/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <optional>

namespace Environment::Weather {
namespace {

TEST(ManagerSeasonsYear, HoldsNoSeasonUntilOneIsSet) {
    ManagerSeasonsYear manager;
    EXPECT_EQ(static_cast<int>(manager.CurrentSeason()), 0);
    manager.SetCurrentSeason(SeasonType::Autumn);
    EXPECT_EQ(manager.CurrentSeason(), SeasonType::Autumn);
}

// The application sets summer at start; the stored choice, when there is a valid one, wins.
TEST(WeatherInstaller, TheStoredSeasonTakesThePlaceOfTheOneTheApplicationSets) {
    // An absent key and an empty text are separate cases: both show summer, but only the empty
    // text is logged. The same flag tells a valid "2" from a rejected value, since both end in
    // summer.
    const struct {
        std::optional<const char*> Stored;
        SeasonType Shown;
        bool Logged;
    } cases[] = {
        {std::nullopt, SeasonType::Summer, false},
        {"1", SeasonType::Spring, false},
        {"2", SeasonType::Summer, false},
        {"3", SeasonType::Autumn, false},
        {"4", SeasonType::Winter, false},
        {"0", SeasonType::Summer, true},
        {"5", SeasonType::Summer, true},
        {"winter", SeasonType::Summer, true},
        {"", SeasonType::Summer, true},
    };
    for (const auto& c : cases) {
        // A new log and store for each case keep the counts and values of earlier rows out.
        SceneTests::LogCapture log;
        PanelTests::MemorySettingsStore store;
        if (c.Stored) {
            store.Values["Season"] = *c.Stored;
        }
        WeatherInstaller weather(store);
        // The stored season is not applied on construction; it takes effect when the application
        // sets its own.
        EXPECT_EQ(static_cast<int>(weather.Manager().CurrentSeason()), 0);
        weather.ApplicationSeason().SetCurrentSeason(SeasonType::Summer);
        EXPECT_EQ(weather.Manager().CurrentSeason(), c.Shown) << c.Stored.value_or("absent");
        EXPECT_EQ(weather.ApplicationSeason().CurrentSeason(), c.Shown);
        EXPECT_EQ(log.Count("stored setting Season"), c.Logged ? 1u : 0u) << c.Stored.value_or("absent");
    }
}

TEST(SeasonSetting, StoresTheChoiceAtOnceAndForgetsItWhenCleared) {
    PanelTests::MemorySettingsStore store;
    SeasonSetting setting(store);
    EXPECT_EQ(setting.Chosen(), std::nullopt);
    setting.Choose(SeasonType::Winter);
    EXPECT_EQ(store.Values.at("Season"), "4");
    EXPECT_EQ(store.Saves, 1);
    EXPECT_EQ(setting.Chosen(), SeasonType::Winter);
    // Clearing must remove the key, since an empty value left behind would be logged as invalid at
    // the next start. It counts as a second save.
    setting.Choose(std::nullopt);
    EXPECT_FALSE(store.HasKey("Season"));
    EXPECT_EQ(store.Saves, 2);
}

} // namespace
} // namespace Environment::Weather
