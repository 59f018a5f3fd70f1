/*
 * Builds the outgoing records for login, rooms, chat and leaving. A caller creates a record, sets
 * the members that have no default, and calls ToString(), which TypedRequest derives from the
 * record's Fields(). A member missing from Fields() therefore never reaches the text. The template
 * argument must be the record's own type, because ToString() casts to it.
 */
#pragma once

#include "network/APIRequest.h"

#include <optional>
#include <string>
#include <tuple>

namespace TuvraClient::Network::Requests {

// Account, room and session requests. They carry no channel tag.

// The login. `digpwd` starts as an empty text: the key is sent even when no digit code was entered.
struct AuthRequest : TypedRequest<AuthRequest> {
    std::optional<std::string> cmd = "auth";
    std::optional<std::string> v = "0.72";
    // This, `pwd`, `client` and `version` have no default, so the caller has to fill them in
    // before sending.
    std::optional<std::string> login;
    std::optional<std::string> pwd;
    std::optional<std::string> digpwd = std::string();
    std::optional<std::string> client;
    std::optional<std::string> version;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        // Key and member are paired by hand here. The members share one type, so a swapped pair
        // would still compile and send a value under the wrong key.
        return std::tuple{Field("cmd", &AuthRequest::cmd),        Field("v", &AuthRequest::v),
                          Field("login", &AuthRequest::login),    Field("pwd", &AuthRequest::pwd),
                          Field("digpwd", &AuthRequest::digpwd),  Field("client", &AuthRequest::client),
                          Field("version", &AuthRequest::version)};
    }
};

struct SetRoomRequest : TypedRequest<SetRoomRequest> {
    std::optional<std::string> cmd = "room";
    // An untouched record asks for "1"; assign another text to choose a different room.
    std::optional<std::string> chid = "1";

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &SetRoomRequest::cmd), Field("chid", &SetRoomRequest::chid)};
    }
};

// Nothing needs setting: the default record gives {"cmd":"list"}. PingRequest and LogoutRequest
// work the same way and differ only in the command.
struct ListRequest : TypedRequest<ListRequest> {
    std::optional<std::string> cmd = "list";

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &ListRequest::cmd)};
    }
};

struct PingRequest : TypedRequest<PingRequest> {
    std::optional<std::string> cmd = "ping";

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &PingRequest::cmd)};
    }
};

struct LogoutRequest : TypedRequest<LogoutRequest> {
    std::optional<std::string> cmd = "logout";

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &LogoutRequest::cmd)};
    }
};

// `town`: the town's number as decimal text, or unset.
struct ExitRequest : TypedRequest<ExitRequest> {
    std::optional<std::string> cmd = "exit";
    // A number has to be formatted first: town 4 is set as "4".
    std::optional<std::string> town;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &ExitRequest::cmd), Field("town", &ExitRequest::town)};
    }
};

// `tid` unset for the public chat, the recipient's uid for a private message.
struct ChatMessageRequest : TypedRequest<ChatMessageRequest> {
    std::optional<std::string> cmd = "msg";
    // Plain text here, unlike the record with an `act` that APIResponse::GetMessageResponseType
    // first looks for in an incoming "msg".
    std::optional<std::string> msg;
    // Must stay unset for public chat. An empty text is still a set value, as with `digpwd` in
    // AuthRequest, and not the same as leaving it out.
    std::optional<std::string> tid;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("cmd", &ChatMessageRequest::cmd), Field("msg", &ChatMessageRequest::msg),
                          Field("tid", &ChatMessageRequest::tid)};
    }
};

} // namespace TuvraClient::Network::Requests
