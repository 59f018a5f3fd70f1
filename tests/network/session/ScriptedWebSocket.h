/*
 * A web socket for tests that never touches a network: the test moves it through its states by
 * hand and looks at what was sent. Until Open is called the state is Connecting and Send throws.
 */
#pragma once

#include "platform/net/IWebSocket.h"
#include "platform/net/WebSocketError.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TuvraClient::Network {

// A connection whose state the test sets and whose traffic it plays: Receive stands for the io thread
// reporting a message, Sent records what went out.
class ScriptedWebSocket final : public Platform::Net::IWebSocket {
public:
    // Only counts. The state does not change until the test calls Open.
    void Connect() override { ++Connects; }

    void Send(std::span<const std::uint8_t> bytes) override {
        // Checked before the state, so a broken connection can be played even while it is open. A
        // failed send is not recorded.
        if (FailSends) {
            throw Platform::Net::WebSocketError(Platform::Net::WebSocketError::SendFailed, "(broken pipe)");
        }
        if (CurrentState != Platform::Net::WebSocketState::Open) {
            throw Platform::Net::WebSocketError(Platform::Net::WebSocketError::NotOpen);
        }
        Sent.emplace_back(bytes.begin(), bytes.end());
    }

    // Stops at Closing and raises no event; the reason text is dropped.
    void Close(std::uint16_t code, std::string_view) override {
        CloseCodes.push_back(code);
        CurrentState = Platform::Net::WebSocketState::Closing;
    }

    Platform::Net::WebSocketState State() const override { return CurrentState; }

    void Open() {
        // Set before the event is raised, so that a handler which sends right away finds the
        // connection open.
        CurrentState = Platform::Net::WebSocketState::Open;
        OnOpen.Raise();
    }
    // Does not look at the state, so a message can also be played before opening or while closing.
    void Receive(const std::vector<std::uint8_t>& payload) { OnMessage.Raise(payload); }

    Platform::Net::WebSocketState CurrentState = Platform::Net::WebSocketState::Connecting;
    bool FailSends = false;
    int Connects = 0;
    std::vector<std::vector<std::uint8_t>> Sent;
    std::vector<std::uint16_t> CloseCodes;
};

} // namespace TuvraClient::Network
