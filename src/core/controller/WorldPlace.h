#pragma once

#include "platform/scene/Math.h"

#include <optional>

namespace TuvraClient::Base {

// The four world maps, laid out as two rows of two with +x to the east and +z to the north:
// Center (north-west), East (north-east), South (south-west), Southeast (south-east). The numbers are
// the map numbers everywhere (map provider, players, map requests).
enum class WorldPlace { Center = 0, South = 1, East = 2, Southeast = 3 };

// The edges between the maps: where they are crossed and where a crossing lands.
class WorldPlaces {
public:
    // A map's edge lies this far from its centre; the position must be strictly beyond it.
    static constexpr float Edge = 2480.0f;
    // A crossing lands this far from the new map's centre, on the side the player came from.
    static constexpr float Landing = 2450.0f;

    // A map number 0 to 3 as a place, or nothing for any other number.
    static std::optional<WorldPlace> FromMapNumber(int map);

    // The neighbouring map whose edge `position` is beyond, or nothing (inside the map, or beyond an outer
    // edge of the layout). Where two edges are crossed at once, north and south go first.
    static std::optional<WorldPlace> Crossing(WorldPlace current, const Platform::Scene::Vector3& position);

    // `position` moved to the landing line of `to` when coming from `from`; unchanged for maps that are
    // not neighbours.
    static Platform::Scene::Vector3 Land(int from, WorldPlace to, Platform::Scene::Vector3 position);
};

} // namespace TuvraClient::Base
