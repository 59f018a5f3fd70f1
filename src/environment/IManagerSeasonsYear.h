#pragma once

#include "map/SeasonType.h"

namespace Environment::Weather {

using SeasonType = Environment::Map::SeasonType;

// Holds the season the scenery is dressed for.
class IManagerSeasonsYear {
public:
    virtual ~IManagerSeasonsYear() = default;
    virtual void SetCurrentSeason(SeasonType season) = 0;
    virtual SeasonType CurrentSeason() const = 0;
};

} // namespace Environment::Weather
