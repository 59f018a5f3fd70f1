#pragma once

#include "environment/IManagerSeasonsYear.h"
#include "environment/ManagerSeasonsYear.h"

#include <optional>

namespace Platform::Storage {
class ISettingsStore;
}

namespace Environment::Weather {

// Makes the scene's one season manager. The application sets the season once at start, through
// ApplicationSeason(); a season the player chose on the launcher (the stored "Season") takes the
// place of whatever season the application asks for, so the whole world shows the chosen one.
class WeatherInstaller {
public:
    explicit WeatherInstaller(Platform::Storage::ISettingsStore& settings);
    WeatherInstaller(const WeatherInstaller&) = delete;
    WeatherInstaller& operator=(const WeatherInstaller&) = delete;

    // What the factories read.
    ManagerSeasonsYear& Manager() { return _manager; }
    // What the application sets the season through.
    IManagerSeasonsYear& ApplicationSeason() { return _applicationSeason; }

private:
    // Sets the manager's season, or the chosen one when there is a choice.
    class ChosenSeason final : public IManagerSeasonsYear {
    public:
        ChosenSeason(ManagerSeasonsYear& manager, std::optional<SeasonType> chosen)
            : _manager(manager), _chosen(chosen) {}
        void SetCurrentSeason(SeasonType season) override {
            _manager.SetCurrentSeason(_chosen.value_or(season));
        }
        SeasonType CurrentSeason() const override { return _manager.CurrentSeason(); }

    private:
        ManagerSeasonsYear& _manager;
        std::optional<SeasonType> _chosen;
    };

    ManagerSeasonsYear _manager;
    ChosenSeason _applicationSeason;
};

} // namespace Environment::Weather
