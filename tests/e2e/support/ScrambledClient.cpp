/*
 * Passes text between a test and a web socket, with the same scrambler applied in both directions.
 * The socket's handlers set flags or queue unscrambled messages under one mutex and then signal
 * one condition variable. The waits test that shared state with a predicate, so an event that came
 * before the call still counts. Next takes messages off the queue in arrival order, and AnswerTo
 * is built on it, so messages it skips are gone for later calls.
 */
#include "e2e/support/ScrambledClient.h"

#include "platform/json/Document.h"
#include "platform/json/JsonError.h"

#include <algorithm>
#include <stdexcept>

namespace TuvraTests {

namespace {

using Clock = std::chrono::steady_clock;

// A missing, null, array or object member gives an empty string, so AnswerTo passes over such a
// message for a non-empty command instead of failing on it.
std::string TextMember(const Platform::Json::Node& node, std::string_view key) {
    const Platform::Json::Node* member = node.Find(key);
    const bool scalar = member != nullptr && !member->IsNull() && !member->IsArray() && !member->IsObject();
    return scalar ? member->AsText() : std::string();
}

} // namespace

ScrambledClient::ScrambledClient(const std::string& url, std::string_view key, const std::string& extraCaFile)
    : _scrambler(key), _socket(url, Platform::Net::WebSocketClient::Options{extraCaFile}) {
    _socket.OnOpen.Subscribe([this] {
        std::lock_guard guard(_mutex);
        _open = true;
        _changed.notify_all();
    });
    _socket.OnMessage.Subscribe([this](std::span<const std::uint8_t> bytes) {
        std::string text(bytes.begin(), bytes.end());
        std::lock_guard guard(_mutex);
        _received.push_back(_scrambler.Apply(text));
        _changed.notify_all();
    });
    _socket.OnClose.Subscribe([this](std::uint16_t, const std::string&) {
        std::lock_guard guard(_mutex);
        _closed = true;
        _changed.notify_all();
    });
    // Connecting comes after the three subscriptions, so no open, message or close can arrive
    // before its handler is in place.
    _socket.Connect();
}

// `ready` runs with _mutex held, so it must not lock it again.
template <class Ready> bool ScrambledClient::WaitUntil(std::chrono::milliseconds timeout, Ready ready) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, ready);
}

bool ScrambledClient::WaitOpen(std::chrono::milliseconds timeout) {
    // A close ends the wait too, so a connection that ends early does not use up the whole
    // timeout.
    return WaitUntil(timeout, [this] { return _open || _closed; }) && _open && !_closed;
}

bool ScrambledClient::WaitClosed(std::chrono::milliseconds timeout) {
    return WaitUntil(timeout, [this] { return _closed; });
}

void ScrambledClient::Send(std::string_view json) {
    const std::string scrambled = _scrambler.Apply(json);
    SendRaw(std::span(reinterpret_cast<const std::uint8_t*>(scrambled.data()), scrambled.size()));
}

void ScrambledClient::SendRaw(std::span<const std::uint8_t> bytes) {
    _socket.Send(bytes);
}

std::optional<std::string> ScrambledClient::Next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    // Only a queued message ends this wait early. What arrived before a close can still be taken.
    if (!_changed.wait_for(lock, timeout, [this] { return !_received.empty(); })) {
        return std::nullopt;
    }
    std::string text = std::move(_received.front());
    _received.pop_front();
    return text;
}

std::optional<Platform::Json::Node> ScrambledClient::AnswerTo(std::string_view command,
                                                              std::chrono::milliseconds timeout) {
    // One deadline covers all the skipped messages: with 20 s given and a push after 5 s, the next
    // wait gets 15 s.
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The clamp to zero still lets a message that is already queued be taken after the
        // deadline.
        const std::optional<std::string> text = Next(std::max(left, std::chrono::milliseconds(0)));
        if (!text) {
            return std::nullopt;
        }
        std::optional<Platform::Json::Node> node;
        try {
            node = Platform::Json::Node::From(Platform::Json::Document::Parse(*text).Root());
        } catch (const Platform::Json::JsonError& error) {
            throw std::runtime_error("the server sent a message that is not JSON: " +
                                     std::string(error.what()));
        }
        if (TextMember(*node, "a") == command) {
            return node;
        }
    }
}

} // namespace TuvraTests
