/*
 * The stored choice is read once, here, so changing it later does not affect this installer.
 */
#include "environment/WeatherInstaller.h"

#include "environment/SeasonSetting.h"

namespace Environment::Weather {

WeatherInstaller::WeatherInstaller(Platform::Storage::ISettingsStore& settings)
    : _applicationSeason(_manager, SeasonSetting(settings).Chosen()) {}

} // namespace Environment::Weather
