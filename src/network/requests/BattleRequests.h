/*
 * Builds the outgoing records for a battle: asking for its status, moving, taking a turn and
 * giving up. All of them carry `bid`, which has no default and must be set by the caller, while
 * the command and channel tag are already filled in. ToString() then writes what Fields() lists,
 * so a new member also needs its entry there.
 */
#pragma once

#include "network/APIRequest.h"

#include <optional>
#include <string>
#include <tuple>

namespace TuvraClient::Network::Requests {

// Battle requests; every field is text.

struct BattleStatusRequest : TypedRequest<BattleStatusRequest> {
    std::optional<std::string> cmd = "status_battle";
    std::optional<std::string> bid;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &BattleStatusRequest::cmd), Field("bid", &BattleStatusRequest::bid),
                          Field("ch", &BattleStatusRequest::ch)};
    }
};

struct MoveRequest : TypedRequest<MoveRequest> {
    std::optional<std::string> cmd = "move";
    std::optional<std::string> bid;
    // Both this and `y` are text, so a caller holding integers, as in IntPoint, formats them
    // first: 3 becomes "3".
    std::optional<std::string> x;
    std::optional<std::string> y;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &MoveRequest::cmd), Field("bid", &MoveRequest::bid),
                          Field("x", &MoveRequest::x), Field("y", &MoveRequest::y),
                          Field("ch", &MoveRequest::ch)};
    }
};

// `at` + side + slot and `bl` + side + slot: the body part ("1" to "5") hit or blocked; side 0 is the left
// hand, slot 0 the first part chosen. Unset slots are left out.
struct TurnRequest : TypedRequest<TurnRequest> {
    std::optional<std::string> cmd = "turn";
    std::optional<std::string> enemy;
    std::optional<std::string> bid;
    // The first digit is the side and the second the slot. A first hit by the left hand on part 3
    // sets at00 to "3"; a second block on side 1 at part 5 sets bl11 to "5".
    std::optional<std::string> at00;
    // The order runs through both sides of slot 0 before slot 1, so at10 comes ahead of at01.
    // Mixing up these two swaps side and slot.
    std::optional<std::string> at10;
    std::optional<std::string> at01;
    std::optional<std::string> at11;
    std::optional<std::string> bl00;
    std::optional<std::string> bl10;
    std::optional<std::string> bl01;
    std::optional<std::string> bl11;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        // The keys repeat the member names by hand. All members have the same type, so the
        // compiler would not notice at01 paired with at10.
        return std::tuple{Field("cmd", &TurnRequest::cmd),   Field("enemy", &TurnRequest::enemy),
                          Field("bid", &TurnRequest::bid),   Field("at00", &TurnRequest::at00),
                          Field("at10", &TurnRequest::at10), Field("at01", &TurnRequest::at01),
                          Field("at11", &TurnRequest::at11), Field("bl00", &TurnRequest::bl00),
                          Field("bl10", &TurnRequest::bl10), Field("bl01", &TurnRequest::bl01),
                          Field("bl11", &TurnRequest::bl11), Field("ch", &TurnRequest::ch)};
    }
};

struct CapitulateRequest : TypedRequest<CapitulateRequest> {
    std::optional<std::string> cmd = "capitulate";
    // The only value to set, and the record has no further key to confirm the choice, so sending
    // it is the whole request.
    std::optional<std::string> bid;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &CapitulateRequest::cmd), Field("bid", &CapitulateRequest::bid),
                          Field("ch", &CapitulateRequest::ch)};
    }
};

} // namespace TuvraClient::Network::Requests
