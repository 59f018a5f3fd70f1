#pragma once

#include "core/log/IAppLogger.h"
#include "network/APIResponse.h"
#include "network/responses/ItemResponses.h"
#include "network/session/SessionController.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TuvraTests {

class ServerProcess;

// One real client session against a real server: the client's SessionController over the network, ticked
// by the test the way the frame loop ticks it, with what it delivers kept in an inbox.
class TestClient {
public:
    using Matcher = std::function<bool(const TuvraClient::Network::APIResponse&)>;
    static constexpr std::chrono::seconds Patience{10};

    explicit TestClient(const ServerProcess& server);
    ~TestClient();

    TuvraClient::Network::SessionController& Session() { return *_session; }

    // Connects and waits for the open; false when it does not open in time.
    bool Connect();
    void Send(const std::string& text) { _session->SendMsg(text); }

    // Ticks until a delivered message's envelope matches, and takes that message (and only it) out of the
    // inbox. Nothing when none arrives in time.
    std::optional<std::string> Await(const Matcher& matches, std::chrono::milliseconds patience = Patience);
    std::optional<std::string> AwaitAnswer(const std::string& command) {
        return Await([command](const auto& envelope) { return envelope.a == command; });
    }
    std::optional<std::string> AwaitPush(const std::string& cmd) {
        return Await([cmd](const auto& envelope) { return !envelope.a && envelope.cmd == cmd; });
    }

    // Logs in with the client's own request and waits for the answer.
    std::optional<std::string> Login(const std::string& login, const std::string& password,
                                     const std::string& digits = "", const std::string& version = "0.1057");
    // Logs in, expecting success; the player's uid.
    std::string LoginAs(const std::string& login, const std::string& password,
                        const std::string& digits = "");

    std::vector<std::string> ConnectionErrors() const { return _connectionErrors; }

private:
    class SilentLogger final : public TuvraClient::Services::IAppLogger {
    public:
        void Log(std::string_view) override {}
    };

    SilentLogger _logger;
    std::unique_ptr<TuvraClient::Network::SessionController> _session;
    std::atomic<bool> _open{false};
    std::deque<std::string> _inbox;
    std::vector<std::string> _connectionErrors;
};

// The first item the server has standing on map 0 in the (2 reach + 1)² chunks around the origin that
// `wanted` accepts, asked for chunk by chunk as the client asks; nothing when none stands there or an
// answer does not come.
std::optional<TuvraClient::Network::Responses::ItemRow>
FindStanding(TestClient& client, int reach,
             const std::function<bool(const TuvraClient::Network::Responses::ItemRow&)>& wanted);

} // namespace TuvraTests
