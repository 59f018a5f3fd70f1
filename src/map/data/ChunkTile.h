#pragma once

#include "network/IntPoint.h"

#include <cstdint>

namespace Environment::Map {

// One tile as a map file stores it: its kind (which tile template to use), its place on the tile grid
// (x, z; the tile stands at world (5 x, 0, 5 z)) and its turn about the vertical axis in degrees.
//
// The fields are ordered so that a tile takes 12 bytes: a whole map holds about a million of them.
class ChunkTile {
public:
    // The first water kind and the last one; kinds in between are water too.
    static constexpr std::uint8_t FirstWaterKind = 10;
    static constexpr std::uint8_t LastWaterKind = 16;

    // Left uninitialised so that a chunk's inline tile storage costs nothing until tiles are added.
    ChunkTile() = default;
    ChunkTile(std::uint8_t type, TuvraClient::Network::IntPoint point, std::int16_t direction)
        : _point(point), _direction(direction), _type(type) {}

    std::uint8_t Type() const { return _type; }
    TuvraClient::Network::IntPoint Point() const { return _point; }
    std::int16_t Direction() const { return _direction; }

    static constexpr bool IsWaterKind(std::uint8_t type) {
        return type >= FirstWaterKind && type <= LastWaterKind;
    }
    bool IsWater() const { return IsWaterKind(_type); }

    bool operator==(const ChunkTile&) const = default;

private:
    TuvraClient::Network::IntPoint _point;
    std::int16_t _direction;
    std::uint8_t _type;
};

} // namespace Environment::Map
