#include "network/session/SessionController.h"

#include "core/log/IAppLogger.h"
#include "network/IncomingMessage.h"
#include "platform/common/Log.h"
#include "platform/common/SecretMask.h"
#include "platform/common/Utf8.h"
#include "platform/net/WebSocketClient.h"
#include "platform/net/WebSocketError.h"

#include <exception>
#include <stdexcept>

namespace TuvraClient::Network {
namespace {

std::string Wrapped(std::string_view colour, std::string_view text) {
    return "<color=" + std::string(colour) + ">" + Platform::MaskSecrets(text) + "</color>";
}

// What a failed delivery is logged with: the message's selectors, never its text (which may be long or
// carry anything).
std::string KindOf(const IncomingMessage& message) {
    try {
        const auto& envelope = message.Envelope();
        if (envelope.a) {
            return "a=" + *envelope.a;
        }
        if (envelope.cmd) {
            return "cmd=" + *envelope.cmd;
        }
        return "no a or cmd";
    } catch (const std::exception&) {
        return "unreadable";
    }
}

std::unique_ptr<Platform::Net::IWebSocket> MakeClient(const SessionOptions& options) {
    // Refused before a client, and so an io thread, exists.
    if (options.Key.empty()) {
        throw std::invalid_argument(
            "the configured Key is empty: the XOR key must be at least one byte long");
    }
    Platform::Net::WebSocketClient::Options clientOptions;
    clientOptions.ExtraCaFile = options.CaFile;
    return std::make_unique<Platform::Net::WebSocketClient>(options.Host, clientOptions);
}

} // namespace

SessionController::SessionController(const SessionOptions& options, Services::IAppLogger& logger)
    : SessionController(MakeClient(options), options.Key, logger) {}

SessionController::SessionController(std::unique_ptr<Platform::Net::IWebSocket> webSocket,
                                     std::string_view key, Services::IAppLogger& logger)
    : _webSocket(std::move(webSocket)), _key(key), _appLogger(logger) {
    if (!_webSocket) {
        throw std::invalid_argument("the session needs a web-socket client");
    }
    _webSocket->OnOpen.Subscribe([this] { OnConnect(); });
    _webSocket->OnMessage.Subscribe([this](std::span<const std::uint8_t> data) { OnMessage(data); });
}

// The client goes first: its io thread must be stopped before the queue and the lock it writes to.
SessionController::~SessionController() {
    _webSocket.reset();
}

void SessionController::Connect() {
    _webSocket->Connect();
}

void SessionController::SendMsg(std::string_view message) {
    _appLogger.Log(Wrapped("green", message));
    // A std::string is already the UTF-8 bytes, with no byte-order mark and no terminator.
    const auto bytes = _key.Apply(message);
    try {
        _webSocket->Send(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const Platform::Net::WebSocketError& error) {
        _appLogger.Log(error.Description());
        ConnectionError.Raise(error.what());
    } catch (const std::exception& error) {
        _appLogger.Log(error.what());
        ConnectionError.Raise(error.what());
    }
}

bool SessionController::IsConnecting() const {
    return _webSocket->State() == Platform::Net::WebSocketState::Connecting;
}

void SessionController::OnConnect() {
    Connected.Raise();
}

void SessionController::OnMessage(std::span<const std::uint8_t> data) {
    // One copy of the payload, unscrambled in place; repaired only when it is not valid UTF-8.
    std::string text(reinterpret_cast<const char*>(data.data()), data.size());
    _key.ApplyInPlace(std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
    if (!Platform::IsValidUtf8(text)) {
        text = Platform::ToValidUtf8(text);
    }
    _appLogger.Log(Wrapped("red", text));
    std::lock_guard guard(_lock);
    _messages.push_back(std::move(text));
    _hasMessages.store(true, std::memory_order_release);
}

// The queue is taken out under the lock and delivered after it is released. Holding the lock through
// delivery would deadlock a handler that sends: the send waits for the io thread, which may itself be
// waiting for the lock to queue the next message. Messages that arrive during delivery still wait for
// the next frame, as they would behind the lock.
void SessionController::Tick() {
    if (!_hasMessages.load(std::memory_order_acquire)) {
        return;
    }
    std::deque<std::string> batch;
    {
        std::lock_guard guard(_lock);
        batch.swap(_messages);
        _hasMessages.store(false, std::memory_order_relaxed);
    }
    for (auto& text : batch) {
        if (MessageReceived.HasHandlers()) {
            Deliver(IncomingMessage(std::move(text)));
        }
    }
}

// A failing handler is logged with the message's kind; the other handlers and the rest of the batch still
// get their messages, and nothing is delivered twice.
void SessionController::Deliver(const IncomingMessage& message) {
    MessageReceived.RaiseGuarded(
        [&message](const std::exception& error) {
            Platform::Log::Error("a message handler failed on " + KindOf(message) + ": " + error.what());
        },
        message);
}

void SessionController::Dispose() {
    if (_webSocket && _webSocket->State() != Platform::Net::WebSocketState::Closed) {
        _webSocket->Close(1000);
    }
}

} // namespace TuvraClient::Network
