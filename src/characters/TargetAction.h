#pragma once

#include <cstdint>

namespace TuvraClient::Gameplay {

// What a character's current target is for; sent on the wire as the `action` number of a player action.
enum class TargetAction : std::int32_t {
    None = 0,
    Move = 1,
    TakeItem = 2,
    ChopTree = 3,
    DigOre = 4,
};

} // namespace TuvraClient::Gameplay
