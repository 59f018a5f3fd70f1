/*
 * Reads one received text lazily and keeps the result for later callers. Root() parses the text,
 * Envelope() reads the record from Root(), and ReadSenderKey() works from Envelope(), so asking
 * for any of them runs the earlier steps first. These const methods write their results through
 * the State pointer.
 */
#include "network/IncomingMessage.h"

#include "platform/json/Document.h"

namespace TuvraClient::Network {

struct IncomingMessage::State {
    bool Parsed = false;
    std::optional<Platform::Json::Document> Tree;
    // Errors are kept as values, so a later reader gets the same failure without a second parse.
    std::optional<Platform::Json::JsonError> ParseError;
    std::optional<APIResponse> Envelope;
    std::optional<Platform::Json::JsonError> EnvelopeError;
};

IncomingMessage::IncomingMessage(std::string text)
    : _text(std::move(text)), _state(std::make_unique<State>()) {}
IncomingMessage::IncomingMessage(IncomingMessage&& other) noexcept = default;
IncomingMessage& IncomingMessage::operator=(IncomingMessage&& other) noexcept = default;
IncomingMessage::~IncomingMessage() = default;

Platform::Json::Value IncomingMessage::Root() const {
    State& state = *_state;
    if (!state.Parsed) {
        // Set before parsing, so a text that fails is not tried again.
        state.Parsed = true;
        try {
            state.Tree.emplace(Platform::Json::Document::Parse(_text));
        } catch (const Platform::Json::JsonError& error) {
            state.ParseError = error;
        }
    }
    if (state.ParseError) {
        throw *state.ParseError;
    }
    return state.Tree->Root();
}

const APIResponse& IncomingMessage::Envelope() const {
    State& state = *_state;
    // A text that is not JSON ends up here too, because Read() goes through Root().
    if (!state.Envelope && !state.EnvelopeError) {
        try {
            state.Envelope = Read<APIResponse>();
        } catch (const Platform::Json::JsonError& error) {
            state.EnvelopeError = error;
        }
    }
    if (state.EnvelopeError) {
        throw *state.EnvelopeError;
    }
    return *state.Envelope;
}

std::uint64_t IncomingMessage::ReadSenderKey() const {
    const APIResponse& envelope = Envelope();
    // NoSender is stored as well, so a message that is not relayed is examined once.
    _sender = envelope.cmd == "msg" && envelope.fid ? SenderKey(*envelope.fid) : NoSender;
    return *_sender;
}

} // namespace TuvraClient::Network
