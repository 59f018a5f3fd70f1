/*
 * Holds the outgoing records for the commands "magic" and "cast". A caller creates one and fills
 * in the members that have no default. The static Fields() of the type then pairs JSON keys with
 * member pointers, so generic code can walk a request without knowing its type. The six cast
 * records share `cmd` "cast" and a `cid`, and differ only in the further keys they add.
 */
#pragma once

#include "network/APIRequest.h"

#include <optional>
#include <string>
#include <tuple>

namespace TuvraClient::Network::Requests {

// Magic and ability requests. Ids and numbers travel as decimal text, except `tactic`.

struct MagicRequest : TypedRequest<MagicRequest> {
    std::optional<std::string> cmd = "magic";
    std::optional<std::string> ch = ClientChannel;

    // The quoted key is the name in the message, and the member pointer tells where the value
    // lives. Renaming a member leaves the message as it is while the key text stays the same. A
    // new member must be added to this tuple as well, or it is not among the listed fields.
    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &MagicRequest::cmd), Field("ch", &MagicRequest::ch)};
    }
};

// The plain form of the command: it has no key for a target, while the cast records below add
// their own to the same `cmd`.
struct CastRequest : TypedRequest<CastRequest> {
    std::optional<std::string> cmd = "cast";
    // Starts out empty, unlike `cmd` and `ch`, and no constructor asks for it, so the caller has
    // to assign it.
    std::optional<std::string> cid;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &CastRequest::cmd), Field("cid", &CastRequest::cid),
                          Field("ch", &CastRequest::ch)};
    }
};

struct CastRequestPettarget : TypedRequest<CastRequestPettarget> {
    std::optional<std::string> cmd = "cast";
    std::optional<std::string> cid;
    // Preset, so choosing this type is enough to set the flag; CastRequest has no such key at all.
    std::optional<std::string> pettarget = "1";
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &CastRequestPettarget::cmd), Field("cid", &CastRequestPettarget::cid),
                          Field("pettarget", &CastRequestPettarget::pettarget),
                          Field("ch", &CastRequestPettarget::ch)};
    }
};

struct CastRequestTactic : TypedRequest<CastRequestTactic> {
    std::optional<std::string> cmd = "cast";
    std::optional<std::string> cid;
    std::optional<std::string> pettarget = "1";
    // An int has no empty state: a forgotten assignment looks the same as a chosen 0.
    int tactic = 0;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &CastRequestTactic::cmd), Field("cid", &CastRequestTactic::cid),
                          Field("pettarget", &CastRequestTactic::pettarget),
                          Field("tactic", &CastRequestTactic::tactic), Field("ch", &CastRequestTactic::ch)};
    }
};

// `town`: "1", "2" or "3".
struct CastRequestTeleport : TypedRequest<CastRequestTeleport> {
    std::optional<std::string> cmd = "cast";
    std::optional<std::string> cid;
    // Text, so town 2 is "2", not the number 2. The type accepts other text too; keeping to the
    // three values is up to the caller.
    std::optional<std::string> town;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &CastRequestTeleport::cmd), Field("cid", &CastRequestTeleport::cid),
                          Field("town", &CastRequestTeleport::town), Field("ch", &CastRequestTeleport::ch)};
    }
};

// `x`, `y`: the target cell of the battle field.
struct CastToCellRequest : TypedRequest<CastToCellRequest> {
    std::optional<std::string> cmd = "cast";
    std::optional<std::string> cid;
    // Player in BattleStateResponse.h keeps its cell as int, so a caller aiming at a fighter's
    // cell converts first: x 4, y 7 become "4" and "7".
    std::optional<std::string> x;
    std::optional<std::string> y;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &CastToCellRequest::cmd), Field("cid", &CastToCellRequest::cid),
                          Field("x", &CastToCellRequest::x), Field("y", &CastToCellRequest::y),
                          Field("ch", &CastToCellRequest::ch)};
    }
};

// `toid`: the uid of the target fighter.
struct CastToEnemyRequest : TypedRequest<CastToEnemyRequest> {
    std::optional<std::string> cmd = "cast";
    std::optional<std::string> cid;
    std::optional<std::string> toid;
    std::optional<std::string> ch = ClientChannel;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &CastToEnemyRequest::cmd), Field("cid", &CastToEnemyRequest::cid),
                          Field("toid", &CastToEnemyRequest::toid), Field("ch", &CastToEnemyRequest::ch)};
    }
};

} // namespace TuvraClient::Network::Requests
