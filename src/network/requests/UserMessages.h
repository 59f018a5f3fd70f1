#pragma once

#include "network/APIRequest.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

// User messages: requests with `cmd` "msg" whose record `msg` names its kind in `act`. The server relays
// the same `msg` record to the other players (see ClientNotifications.h).
namespace TuvraClient::Network::Requests::UserMessages {

// Writes `cmd`, `ch` and then the body record `msg`, whose `act` its constructor has already set.
template <class Self, class Body> struct UserMessage : TypedRequest<Self> {
    std::optional<std::string> cmd = "msg";
    std::optional<std::string> ch = ClientChannel;
    std::optional<Body> msg = Body{};

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &UserMessage::cmd), Field("ch", &UserMessage::ch),
                          Field("msg", &UserMessage::msg)};
    }
};

// `coords` and `target`: positions as three decimal texts with a point as separator; `action`: the
// TargetAction number; `map`: the player's map.
struct PlayerActionBody {
    std::optional<std::string> act = "upd";
    std::optional<std::vector<std::string>> coords;
    std::optional<std::vector<std::string>> target;
    int action = 0;
    int map = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("act", &PlayerActionBody::act), Field("coords", &PlayerActionBody::coords),
                          Field("target", &PlayerActionBody::target),
                          Field("action", &PlayerActionBody::action), Field("map", &PlayerActionBody::map)};
    }
};

struct ChangeMapBody {
    std::optional<std::string> act = "chmap";
    int map = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("act", &ChangeMapBody::act), Field("map", &ChangeMapBody::map)};
    }
};

// `mode`: 1 running, 0 walking.
struct MoveModeBody {
    std::optional<std::string> act = "mmode";
    int mode = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("act", &MoveModeBody::act), Field("mode", &MoveModeBody::mode)};
    }
};

// `done`: 1 when the tree is felled, else 0.
struct CraftStateBody {
    std::optional<std::string> act = "crstate";
    int itemid = 0;
    int level = 0;
    int done = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("act", &CraftStateBody::act), Field("itemid", &CraftStateBody::itemid),
                          Field("level", &CraftStateBody::level), Field("done", &CraftStateBody::done)};
    }
};

struct ItemColletedBody {
    std::optional<std::string> act = "coll";
    int itemid = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("act", &ItemColletedBody::act), Field("itemid", &ItemColletedBody::itemid)};
    }
};

struct ShouldRequestListBody {
    std::optional<std::string> act = "reqlst";

    static constexpr auto Fields() {
        return std::tuple{Platform::Json::Field("act", &ShouldRequestListBody::act)};
    }
};

struct PlayerAction : UserMessage<PlayerAction, PlayerActionBody> {};
struct ChangeMap : UserMessage<ChangeMap, ChangeMapBody> {};
struct MoveMode : UserMessage<MoveMode, MoveModeBody> {};
struct CraftState : UserMessage<CraftState, CraftStateBody> {};
struct ItemColleted : UserMessage<ItemColleted, ItemColletedBody> {};
struct ShouldRequestList : UserMessage<ShouldRequestList, ShouldRequestListBody> {};

} // namespace TuvraClient::Network::Requests::UserMessages
