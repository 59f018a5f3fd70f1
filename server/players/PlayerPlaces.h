#pragma once

#include "platform/json/Value.h"
#include "server/accounts/Account.h"
#include "server/accounts/AccountStore.h"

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

    // Stores the player's place in the account of the same login, if it still exists. Gives false when
    // the account file could not be written (logged).
    static bool Store(AccountStore& accounts, const Account& player);
};

} // namespace TuvraServer
