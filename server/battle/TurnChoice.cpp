/*
 * Turns a client's turn request into a TurnChoice, or into an error text. Read goes through tables
 * of hit and block slots, turns each filled slot into a hand and a body part, and then checks the
 * counts against the limits. A bad part is reported before a wrong number of choices, and `error`
 * is written only on failure.
 */
#include "server/battle/TurnChoice.h"

#include "server/battle/BattleRules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Requests::TurnRequest;

constexpr std::string_view BadPart = "Неверная часть тела";
constexpr std::string_view TooMany =
    "Можно выбрать один удар и до двух блоков, два удара без блоков или до четырёх блоков";

// Ties a request field to the hand it belongs to. The member pointer lets one loop read all the
// slots.
struct Slot {
    const std::optional<std::string> TurnRequest::*Field;
    int Hand;
};

constexpr std::array HitSlots{Slot{&TurnRequest::at00, 0}, Slot{&TurnRequest::at01, 0},
                              Slot{&TurnRequest::at10, 1}, Slot{&TurnRequest::at11, 1}};
constexpr std::array BlockSlots{Slot{&TurnRequest::bl00, 0}, Slot{&TurnRequest::bl01, 0},
                                Slot{&TurnRequest::bl10, 1}, Slot{&TurnRequest::bl11, 1}};

// The part a slot names: exactly one digit from 1 to 5.
std::optional<int> PartOf(const std::string& text) {
    // The length is checked first, so text[0] is a real character. With five parts the upper bound
    // is '5', so "6", "0" and "12" are all refused.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + BattleRules::BodyParts) {
        return std::nullopt;
    }
    return text[0] - '0';
}

// Skips slots the request leaves out but stops at the first bad one. Parts read before it stay in
// `into`, so the caller must drop the result on false.
bool ReadSlots(const TurnRequest& request, const std::array<Slot, 4>& slots, std::vector<PartChoice>& into) {
    for (const Slot& slot : slots) {
        const std::optional<std::string>& value = request.*slot.Field;
        if (!value) {
            continue;
        }
        const std::optional<int> part = PartOf(*value);
        if (!part) {
            return false;
        }
        into.push_back(PartChoice{slot.Hand, *part});
    }
    return true;
}

} // namespace

bool TurnChoice::Covers(int part) const {
    // The hand does not matter; a block by either one covers the part.
    return std::any_of(Blocks.begin(), Blocks.end(),
                       [part](const PartChoice& block) { return block.Part == part; });
}

bool TurnChoice::WithinLimits(std::size_t hits, std::size_t blocks) {
    // An empty turn passes. One hit with three blocks fails, and so do two hits with any block.
    return (hits == 0 && blocks <= 4) || (hits == 1 && blocks <= 2) || (hits == 2 && blocks == 0);
}

std::optional<TurnChoice> TurnChoice::Read(const TurnRequest& request, std::string& error,
                                           bool limitsLifted) {
    TurnChoice choice;
    choice.Enemy = request.enemy.value_or("");
    if (!ReadSlots(request, HitSlots, choice.Hits) || !ReadSlots(request, BlockSlots, choice.Blocks)) {
        error = BadPart;
        return std::nullopt;
    }
    // Lifting the limits skips only this count, not the check of the parts. The slots themselves
    // still cap a turn at four hits and four blocks.
    if (!limitsLifted && !WithinLimits(choice.Hits.size(), choice.Blocks.size())) {
        error = TooMany;
        return std::nullopt;
    }
    return choice;
}

} // namespace TuvraServer
