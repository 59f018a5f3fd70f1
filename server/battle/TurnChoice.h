#pragma once

#include "network/requests/BattleRequests.h"

#include <optional>
#include <string>
#include <vector>

namespace TuvraServer {

// One body part named by one hand: a hit on it or a block of it.
struct PartChoice {
    int Hand = 0; // 0 left, 1 right
    int Part = 1; // 1 to 5
};

// What a fighter does in a round: whom it hits, where, and which parts it covers.
struct TurnChoice {
    std::string Enemy; // empty: the first enemy still standing
    std::vector<PartChoice> Hits;
    std::vector<PartChoice> Blocks;

    bool Covers(int part) const;

    // The request's slots read and checked against the limits (unless a spell has lifted them): one hit
    // with up to two blocks, two hits without blocks, or up to four blocks. Nothing and the reason (shown
    // to the player) otherwise.
    static std::optional<TurnChoice> Read(const TuvraClient::Network::Requests::TurnRequest& request,
                                          std::string& error, bool limitsLifted = false);
    // Whether the counts of hits and blocks keep within those limits.
    static bool WithinLimits(std::size_t hits, std::size_t blocks);
};

} // namespace TuvraServer
