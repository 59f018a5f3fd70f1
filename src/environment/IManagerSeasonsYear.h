#pragma once

namespace Environment::Weather {

// Season numbers as the map materials and the server use them.
enum class SeasonType { Spring = 1, Summer = 2, Autumn = 3, Winter = 4 };

// Holds the season the scenery is dressed for.
class IManagerSeasonsYear {
public:
    virtual ~IManagerSeasonsYear() = default;
    virtual void SetCurrentSeason(SeasonType season) = 0;
    virtual SeasonType CurrentSeason() const = 0;
};

} // namespace Environment::Weather
