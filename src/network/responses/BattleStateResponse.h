#pragma once

#include "network/APIResponse.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraClient::Network::Responses {

// A fighter: `x`, `y` its cell; `inj` the wound state per body part; `sd` its side (0 the player's);
// `lpc`, `rpc` the pictures of the weapons in the left and right hand; `freeze` 1 when frozen.
struct Player {
    std::optional<std::string> pic;
    std::optional<std::string> nk;
    std::optional<std::string> id;
    int x = 0;
    int y = 0;
    std::optional<std::vector<int>> inj;
    int mhp = 0;
    int hp = 0;
    int mmp = 0;
    int mp = 0;
    int sd = 0;
    std::optional<std::string> lpc;
    std::optional<std::string> rpc;
    int freeze = 0;
    int lvl = 0;
    int lck = 0;
    int rc = 0;
    int acclvl = 0;
    float astral = 0.0f;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("pic", &Player::pic),      Field("nk", &Player::nk),
                          Field("id", &Player::id),        Field("x", &Player::x),
                          Field("y", &Player::y),          Field("inj", &Player::inj),
                          Field("mhp", &Player::mhp),      Field("hp", &Player::hp),
                          Field("mmp", &Player::mmp),      Field("mp", &Player::mp),
                          Field("sd", &Player::sd),        Field("lpc", &Player::lpc),
                          Field("rpc", &Player::rpc),      Field("freeze", &Player::freeze),
                          Field("lvl", &Player::lvl),      Field("lck", &Player::lck),
                          Field("rc", &Player::rc),        Field("acclvl", &Player::acclvl),
                          Field("astral", &Player::astral)};
    }
};

struct Obstacle {
    std::optional<std::string> pic;
    int x = 0;
    int y = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("pic", &Obstacle::pic), Field("x", &Obstacle::x), Field("y", &Obstacle::y)};
    }
};

// The state of a battle. `log` entries: element 0 a time stamp, element 1 the text; `type` 12: surrender
// is not offered; `fldx`, `fldy`: the field size in cells; `timer`: seconds left in the round.
struct BattleStateResponse : APIResponse {
    std::optional<std::string> bid;
    std::optional<std::vector<std::vector<std::string>>> log;
    int type = 0;
    std::optional<std::vector<Player>> unbs;
    std::optional<std::vector<Player>> deads;
    std::optional<std::vector<Obstacle>> obsts;
    int fldx = 0;
    int fldy = 0;
    int round = 0;
    int timer = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(
            APIResponse::Fields(),
            std::tuple{Field("bid", &BattleStateResponse::bid), Field("log", &BattleStateResponse::log),
                       Field("type", &BattleStateResponse::type), Field("unbs", &BattleStateResponse::unbs),
                       Field("deads", &BattleStateResponse::deads),
                       Field("obsts", &BattleStateResponse::obsts), Field("fldx", &BattleStateResponse::fldx),
                       Field("fldy", &BattleStateResponse::fldy), Field("round", &BattleStateResponse::round),
                       Field("timer", &BattleStateResponse::timer)});
    }
};

} // namespace TuvraClient::Network::Responses
