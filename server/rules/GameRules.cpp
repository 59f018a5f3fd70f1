/*
 * Answers lookups in the loaded rules, giving nothing or null where no entry matches.
 */
#include "server/rules/GameRules.h"

#include <algorithm>

namespace TuvraServer {

std::optional<int> GatheringRules::SecondsFor(std::string_view type) const {
    if (const auto exact = Seconds.find(type); exact != Seconds.end()) {
        return exact->second;
    }
    if (type.empty()) {
        return std::nullopt;
    }
    // With only "w" listed, "w2" takes the seconds of "w"; a listed "w2" was already found above
    // and wins.
    if (const auto kind = Seconds.find(type.substr(0, 1)); kind != Seconds.end()) {
        return kind->second;
    }
    return std::nullopt;
}

const ShipBerth* ShipRules::Find(int id) const {
    const auto found =
        std::find_if(Ships.begin(), Ships.end(), [id](const ShipBerth& ship) { return ship.Id == id; });
    return found == Ships.end() ? nullptr : &*found;
}

} // namespace TuvraServer
