/*
 * Gives the receiving side of the messages that UserMessages.h sends. Every kind has two types: a
 * body with the values, and a wrapper whose single optional `msg` holds that body, matching the
 * nesting in the JSON. The wrappers include neither the envelope's fields nor `act`, so a reader
 * must find out the kind first and then pick the wrapper that fits it. A key renamed in a sending
 * body has to be renamed here too.
 */
#pragma once

#include "platform/json/Record.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraClient::Network::ClientNotifications {

// Relayed user messages as the other players receive them. Each is plain (the sender's uid is in the
// envelope's `fid`) and holds its record under `msg`; the act is told with GetMessageResponseType.

// `coords`, `target`: positions as three decimal texts; `action`: the TargetAction number.
struct PlayerActionMessageBody {
    // May be empty, and the vector does not enforce its three elements, so check both before
    // indexing.
    std::optional<std::vector<std::string>> coords;
    std::optional<std::vector<std::string>> target;
    int action = 0;

    // PlayerActionBody also sends `act` and `map`; neither has a member here, so the receiver
    // cannot learn the sender's map from this record.
    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("coords", &PlayerActionMessageBody::coords),
                          Field("target", &PlayerActionMessageBody::target),
                          Field("action", &PlayerActionMessageBody::action)};
    }
};

struct PlayerActionMessage {
    // Test this before reading the body: it is empty until a record has been stored.
    std::optional<PlayerActionMessageBody> msg;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("msg", &PlayerActionMessage::msg)};
    }
};

struct ChangeMapMessageBody {
    // A sent record {"act":"chmap","map":3} corresponds to `map` 3 here. An int cannot show that
    // it was never set, so 0 may just be the initial value.
    int map = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("map", &ChangeMapMessageBody::map)};
    }
};

struct ChangeMapMessage {
    std::optional<ChangeMapMessageBody> msg;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("msg", &ChangeMapMessage::msg)};
    }
};

// `mode`: 1 running.
struct MoveModeMessageBody {
    // The initial 0 means walking, as in MoveModeBody.
    int mode = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("mode", &MoveModeMessageBody::mode)};
    }
};

struct MoveModeMessage {
    std::optional<MoveModeMessageBody> msg;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("msg", &MoveModeMessage::msg)};
    }
};

struct CraftStateMessageBody {
    int itemid = 0;
    int level = 0;
    // Kept as int to match CraftStateBody, where 1 stands for a felled tree and 0 for one still
    // standing.
    int done = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("itemid", &CraftStateMessageBody::itemid),
                          Field("level", &CraftStateMessageBody::level),
                          Field("done", &CraftStateMessageBody::done)};
    }
};

struct CraftStateMessage {
    std::optional<CraftStateMessageBody> msg;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("msg", &CraftStateMessage::msg)};
    }
};

struct ItemCollectedMessageBody {
    // Its sending counterpart is ItemColletedBody with `act` "coll"; note the different spelling
    // when searching for both ends.
    int itemid = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("itemid", &ItemCollectedMessageBody::itemid)};
    }
};

struct ItemCollectedMessage {
    std::optional<ItemCollectedMessageBody> msg;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("msg", &ItemCollectedMessage::msg)};
    }
};

// No fields: the act alone is the message.
struct ShouldRequestListMessageBody {
    static constexpr auto Fields() { return std::tuple<>{}; }
};

struct ShouldRequestListMessage {
    // With a body that has no fields, the only thing to learn here is whether the optional holds a
    // value.
    std::optional<ShouldRequestListMessageBody> msg;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("msg", &ShouldRequestListMessage::msg)};
    }
};

} // namespace TuvraClient::Network::ClientNotifications
