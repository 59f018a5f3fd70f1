/*
 * Lets character tests talk to a real session controller without a network. Incoming text is
 * scrambled, handed to the scripted socket and delivered by a session tick; outgoing bytes are
 * recorded by the socket and unscrambled on request.
 */
#pragma once

#include "core/log/IAppLogger.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "platform/json/Document.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CharacterTest {

class SilentLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view) override {}
};

// A real session over an open scripted connection: Receive delivers a server text at once, Sent gives
// what went out, unscrambled.
class SessionHarness {
public:
    SessionHarness() {
        auto socket = std::make_unique<TuvraClient::Network::ScriptedWebSocket>();
        // The raw pointer is taken before the move, since the session owns the socket afterwards.
        _socket = socket.get();
        Session =
            std::make_unique<TuvraClient::Network::SessionController>(std::move(socket), "k3y", _logger);
        _socket->Open();
    }

    void Receive(std::string_view text) {
        // Xor with the same key both scrambles and unscrambles, so the session's own method can
        // play the server's side.
        _socket->Receive(
            Session->Xor(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
        Session->Tick();
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> texts;
        for (const auto& bytes : _socket->Sent) {
            const auto plain = Session->Xor(bytes);
            texts.emplace_back(plain.begin(), plain.end());
        }
        return texts;
    }
    void ClearSent() { _socket->Sent.clear(); }

private:
    SilentLogger _logger;
    TuvraClient::Network::ScriptedWebSocket* _socket = nullptr;

public:
    // Declared after the logger, so it is destroyed before the logger it was given.
    std::unique_ptr<TuvraClient::Network::SessionController> Session;
};

} // namespace CharacterTest
