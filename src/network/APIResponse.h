#pragma once

#include "platform/json/Record.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace TuvraClient::Network {

// The envelope every incoming message is first read as. Records "with envelope" derive from it and so carry
// these ten keys ahead of their own.
struct APIResponse {
    std::optional<std::string> a;   // the command this message answers
    std::optional<std::string> r;   // the result; "1" is success
    std::optional<std::string> cmd; // the kind of a message the server sends on its own
    std::optional<std::string> fid; // who a relayed user message comes from
    std::optional<std::string> tid;
    std::optional<std::string> ch;
    std::optional<std::string> uid;
    std::optional<std::string> err; // error text of a failed answer
    std::optional<std::string> txt; // information text of a successful answer
    std::optional<std::vector<std::string>> errors;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("a", &APIResponse::a),     Field("r", &APIResponse::r),
                          Field("cmd", &APIResponse::cmd), Field("fid", &APIResponse::fid),
                          Field("tid", &APIResponse::tid), Field("ch", &APIResponse::ch),
                          Field("uid", &APIResponse::uid), Field("err", &APIResponse::err),
                          Field("txt", &APIResponse::txt), Field("errors", &APIResponse::errors)};
    }

    // True exactly when `r` is "1" (a JSON number 1 reads as "1"); a message without `r` is no success.
    bool Success() const { return r.has_value() && *r == "1"; }

    // The text read as the envelope. Throws Platform::Json::JsonError when it is not JSON or a key does
    // not convert.
    static APIResponse GetResponseObject(std::string_view json);

    // The text read as any record; throws like GetResponseObject.
    template <class T> static T GetResponseOfType(std::string_view json) {
        return Platform::Json::FromJson<T>(json);
    }

    // Tells a relayed user message from a plain chat message. True with `body` = `msg.act` when `msg` is a
    // record; false with `body` = the text of `msg` when it is not (nothing when `msg` is absent or null).
    // Throws only when the message cannot be read as a plain chat message either.
    static bool GetMessageResponseType(std::string_view json, std::optional<std::string>& body);
    static bool GetMessageResponseType(const Platform::Json::Value& root, std::optional<std::string>& body);
};

} // namespace TuvraClient::Network
