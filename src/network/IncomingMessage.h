#pragma once

#include "network/APIResponse.h"
#include "platform/json/Record.h"
#include "platform/json/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace TuvraClient::Network {

// One text received from the server, shared by every subscriber of the session. The text is parsed at most
// once, on first use, and the tree is kept for every later reader; the envelope is read once too.
// A text that is not JSON fails with the same Platform::Json::JsonError for every reader that asks.
// Used on the main thread only.
class IncomingMessage {
public:
    explicit IncomingMessage(std::string text);
    IncomingMessage(IncomingMessage&& other) noexcept;
    IncomingMessage& operator=(IncomingMessage&& other) noexcept;
    IncomingMessage(const IncomingMessage&) = delete;
    IncomingMessage& operator=(const IncomingMessage&) = delete;
    ~IncomingMessage();

    // The text as received.
    const std::string& Text() const { return _text; }

    // The envelope (selectors `a`, `cmd`, `fid`, `Success`, ...). Throws JsonError when the text is not JSON
    // or an envelope key does not convert.
    const APIResponse& Envelope() const;

    // Who sent a relayed user message (`cmd` "msg"), as SenderKey(fid); NoSender for any other message.
    // Many subscribers each look for their own sender in every message: an integer test turns all but
    // the one it may concern away, which then compares the `fid` itself (keys of two uids may agree).
    // Throws as Envelope().
    std::uint64_t RelayedSenderKey() const { return _sender ? *_sender : ReadSenderKey(); }

    static constexpr std::uint64_t NoSender = 0;
    // FNV-1a, 64 bits, of the uid's bytes; never NoSender.
    static constexpr std::uint64_t SenderKey(std::string_view uid) {
        std::uint64_t hash = 14695981039346656037ull;
        for (char c : uid) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 1099511628211ull;
        }
        return hash == NoSender ? 1 : hash;
    }

    // Any record, read from the kept tree (the text is not parsed again). Throws JsonError.
    template <class T> T Read() const { return Platform::Json::ReadRecord<T>(Root()); }

    // As APIResponse::GetMessageResponseType, on the kept tree.
    bool GetMessageResponseType(std::optional<std::string>& body) const {
        return APIResponse::GetMessageResponseType(Root(), body);
    }

    // The parsed tree, for readers of raw members (e.g. the "bag" object). Valid while this message lives.
    // Throws JsonError when the text is not JSON.
    Platform::Json::Value Root() const;

private:
    struct State;

    std::uint64_t ReadSenderKey() const;

    std::string _text;
    std::unique_ptr<State> _state;
    // Kept here rather than in State: it is asked once per subscriber.
    mutable std::optional<std::uint64_t> _sender;
};

} // namespace TuvraClient::Network
