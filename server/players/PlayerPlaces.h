#pragma once

#include "platform/json/Value.h"
#include "server/accounts/Account.h"
#include "server/accounts/AccountStore.h"

#include <array>
#include <optional>

namespace TuvraServer {

// Where each player is, followed from the user messages the server relays: the `target` of an "upd" is
// where the character ends up, and a "chmap" names the map entered. The place is kept on the player's
// session and written to the account when the player leaves, so the next login starts there.
class PlayerPlaces {
public:
    // The maps of the world are numbered 0 to MapCount - 1.
    static constexpr int MapCount = 4;

    // Updates `place` from one user message body. Other kinds, and fields that do not read (a map off
    // the list, a target that is not three decimal texts), leave it as it was; gives whether it changed.
    static bool Follow(SpawnPlace& place, const Platform::Json::Value& body);

    // A point of the world (x, y, z).
    using Point = std::array<double, 3>;
    // How far off the way a move may say the character stands: room for the slack of the clients'
    // clocks and for stepping round what stands in the way.
    static constexpr double MaxStep = 150.0;

    // The `coords` of an "upd" (where the character stands as it sets off), if it has them.
    static std::optional<Point> Coords(const Platform::Json::Value& body);
    // Whether an "upd" on the place's own map says the character stands (`coords`) farther than MaxStep
    // from the way of the last move, from `walkStart` (that move's `coords`; unknown: the place itself)
    // to the place it was going to: a jump no walk explains. Other messages and fields that do not read
    // are no jump.
    static bool IsJump(const SpawnPlace& place, const std::optional<Point>& walkStart,
                       const Platform::Json::Value& body);

    // Stores the player's place in the account of the same login, if it still exists. Gives false when
    // the account file could not be written (logged).
    static bool Store(AccountStore& accounts, const Account& player);
};

} // namespace TuvraServer
