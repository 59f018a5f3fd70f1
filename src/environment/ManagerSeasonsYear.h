#pragma once

#include "environment/IManagerSeasonsYear.h"

namespace Environment::Weather {

// The one holder of the current season, which the tile and map-object factories dress new things for.
// It holds no season (0) until the application sets one.
class ManagerSeasonsYear final : public IManagerSeasonsYear {
public:
    void SetCurrentSeason(SeasonType season) override { _currentSeasonType = season; }
    SeasonType CurrentSeason() const override { return _currentSeasonType; }

private:
    SeasonType _currentSeasonType{};
};

} // namespace Environment::Weather
