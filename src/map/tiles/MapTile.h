#pragma once

#include "map/SeasonType.h"
#include "network/IntPoint.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Environment::Map {

// The component of every placed tile: how the tile behaves (its type, fixed in the template) and the
// season its switches show.
class MapTile : public Platform::Scene::Component {
public:
    enum class MapTileType : std::int32_t { None = 0, Ground = 1, Road = 2, Water = 3 };

    // Makes a placed tile: (tile kind, grid point, direction in degrees, season).
    using Factory = std::function<MapTile&(std::uint8_t type, const TuvraClient::Network::IntPoint& point,
                                           std::int16_t direction, SeasonType season)>;

    explicit MapTile(MapTileType tileType = MapTileType::None) : TileType(tileType) {}

    MapTileType TileType;

    void SetSeasonType(SeasonType season) { _seasonType = season; }
    SeasonType GetSeasonType() const { return _seasonType; }

    // Characters may stand on it: ground and roads.
    bool Walkable() const { return TileType == MapTileType::Ground || TileType == MapTileType::Road; }
    // Gatherable items may appear on it: ground only.
    bool AllowSpawn() const { return TileType == MapTileType::Ground; }

    // Shows the tile's season on the switch of its own object, then on every switch of the tile's
    // tree, the own one included (so that one is asked twice).
    void TryChangeSeasonYear();
    void Init() { TryChangeSeasonYear(); }

    // Dresses the tile for `season` (as TryChangeSeasonYear, with its log lines), turns it `direction`
    // degrees about the vertical axis (any earlier turn replaced) and stands it at (5 x, 0, 5 z) for the
    // grid point (x, z). A tile made from its template and one placed again look the same afterwards.
    void Place(const TuvraClient::Network::IntPoint& point, std::int16_t direction, SeasonType season);

    std::string TypeName() const override { return "MapTile"; }

private:
    SeasonType _seasonType = SeasonType::Summer;
};

} // namespace Environment::Map
