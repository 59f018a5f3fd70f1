/*
 * Holds the outgoing records for map loading, scanning, taking items, starting work, fighting,
 * quest dialogs and ships. Each type fixes its command text in `cmd` and presets `ch`, so a caller
 * only assigns the remaining members. Fields() then lists every member under its JSON key for the
 * generic request code. Numbers are mostly real int, float or Vector3 members here, unlike the
 * decimal texts of MagicRequests.h; `tid` and `idx` are the exceptions. The records are
 * independent of each other and keep no state between requests.
 */
#pragma once

#include "network/APIRequest.h"
#include "network/Vector3.h"

#include <optional>
#include <string>
#include <tuple>

namespace TuvraClient::Network::Requests {

// Requests about the world around the player.

// `pos`: the world position of one chunk as (x, 0, z).
struct MapRequest : TypedRequest<MapRequest> {
    std::optional<std::string> cmd = "map";
    std::optional<std::string> ch = ClientChannel;
    int id = 0;
    // The middle component stays 0 because a chunk has no height: one at x 32, z 64 is asked for
    // as (32, 0, 64). Mind the naming when comparing with received items, since ItemRow calls the
    // world z `y`.
    Vector3 pos;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &MapRequest::cmd), Field("ch", &MapRequest::ch),
                          Field("id", &MapRequest::id), Field("pos", &MapRequest::pos)};
    }
};

// `dir`: the player's heading in degrees.
struct ScanRequest : TypedRequest<ScanRequest> {
    std::optional<std::string> cmd = "scan";
    Vector3 pos;
    // 0 is a valid heading as well as the initial value, so a caller that forgets to set it gets
    // no sign of it.
    float dir = 0.0f;
    std::optional<std::string> ch = ClientChannel;
    int id = 0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        // The tuple follows the declaration order, which differs between the requests: `ch` stands
        // before `id` here but after it in GetItemRequest. Values are told apart by key, so pair
        // each key with its own member when editing.
        return std::tuple{Field("cmd", &ScanRequest::cmd), Field("pos", &ScanRequest::pos),
                          Field("dir", &ScanRequest::dir), Field("ch", &ScanRequest::ch),
                          Field("id", &ScanRequest::id)};
    }
};

// Has the same keys and member types as StartCraftRequest; `cmd` alone separates taking an item
// from starting work. Mixing up the two types therefore still compiles and gives a well-formed
// message with the wrong command.
struct GetItemRequest : TypedRequest<GetItemRequest> {
    std::optional<std::string> cmd = "get";
    Vector3 pos;
    int id = 0;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &GetItemRequest::cmd), Field("pos", &GetItemRequest::pos),
                          Field("id", &GetItemRequest::id), Field("ch", &GetItemRequest::ch)};
    }
};

// No duration is sent: the length of the work is found in `tm` of StartCraftResponse.
struct StartCraftRequest : TypedRequest<StartCraftRequest> {
    std::optional<std::string> cmd = "start_craft";
    Vector3 pos;
    int id = 0;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &StartCraftRequest::cmd), Field("pos", &StartCraftRequest::pos),
                          Field("id", &StartCraftRequest::id), Field("ch", &StartCraftRequest::ch)};
    }
};

// Complete as constructed, like HealRequest, AtEnterRequest and AtExitRequest: the command takes
// no parameters, so there is nothing to assign before sending.
struct StartRobberyRequest : TypedRequest<StartRobberyRequest> {
    std::optional<std::string> cmd = "start_robbery";
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &StartRobberyRequest::cmd), Field("ch", &StartRobberyRequest::ch)};
    }
};

struct HealRequest : TypedRequest<HealRequest> {
    std::optional<std::string> cmd = "heal";
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &HealRequest::cmd), Field("ch", &HealRequest::ch)};
    }
};

struct AttackRequest : TypedRequest<AttackRequest> {
    std::optional<std::string> cmd = "attack";
    // Text and initially empty, unlike the int `id` members above, so an unassigned value can be
    // told from an assigned one.
    std::optional<std::string> tid;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &AttackRequest::cmd), Field("tid", &AttackRequest::tid),
                          Field("ch", &AttackRequest::ch)};
    }
};

struct AtEnterRequest : TypedRequest<AtEnterRequest> {
    std::optional<std::string> cmd = "at_in";
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &AtEnterRequest::cmd), Field("ch", &AtEnterRequest::ch)};
    }
};

// `idx`: element 0 of the chosen answer row of the quest.
struct AtReplyRequest : TypedRequest<AtReplyRequest> {
    std::optional<std::string> cmd = "at_reply";
    // Takes the content of element 0, not the position of the row in the list: if the third row
    // begins with "7", the value is "7", not "3" or "2".
    std::optional<std::string> idx;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &AtReplyRequest::cmd), Field("idx", &AtReplyRequest::idx),
                          Field("ch", &AtReplyRequest::ch)};
    }
};

struct AtExitRequest : TypedRequest<AtExitRequest> {
    std::optional<std::string> cmd = "at_out";
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &AtExitRequest::cmd), Field("ch", &AtExitRequest::ch)};
    }
};

struct ShipEnterRequest : TypedRequest<ShipEnterRequest> {
    std::optional<std::string> cmd = "ship_in";
    // Same key and type as in ShipExitRequest. The initial 0 is only a placeholder for the caller
    // to replace.
    int shid = 0;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &ShipEnterRequest::cmd), Field("shid", &ShipEnterRequest::shid),
                          Field("ch", &ShipEnterRequest::ch)};
    }
};

struct ShipExitRequest : TypedRequest<ShipExitRequest> {
    std::optional<std::string> cmd = "ship_out";
    int shid = 0;
    // Only leaving a ship carries a position; ShipEnterRequest has no counterpart, so code that
    // turns one request into the other must supply it.
    Vector3 pos;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &ShipExitRequest::cmd), Field("shid", &ShipExitRequest::shid),
                          Field("pos", &ShipExitRequest::pos), Field("ch", &ShipExitRequest::ch)};
    }
};

} // namespace TuvraClient::Network::Requests
