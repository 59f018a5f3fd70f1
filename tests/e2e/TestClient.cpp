/*
 * Drives one client session for the end-to-end tests and searches the map through it. The
 * session's events fill the open flag, the error list and the inbox. Await ticks the session and
 * takes the first matching text out of that inbox, and the login and map helpers are a Send
 * followed by such a wait.
 */
#include "e2e/TestClient.h"

#include "e2e/support/ServerProcess.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/WorldRequests.h"
#include "network/responses/AuthResponse.h"

#include <stdexcept>
#include <thread>

namespace TuvraTests {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds FrameTime{5};

TuvraClient::Network::SessionOptions OptionsFor(const ServerProcess& server) {
    return {.Host = server.Url(), .Key = server.Key(), .CaFile = server.CertificateFile().string()};
}

} // namespace

TestClient::TestClient(const ServerProcess& server)
    : _session(std::make_unique<TuvraClient::Network::SessionController>(OptionsFor(server), _logger)) {
    _session->Connected.Subscribe([this] { _open = true; });
    _session->ConnectionError.Subscribe(
        [this](const std::string& error) { _connectionErrors.push_back(error); });
    _session->MessageReceived.Subscribe(
        [this](const TuvraClient::Network::IncomingMessage& message) { _inbox.push_back(message.Text()); });
}

TestClient::~TestClient() {
    // Members are destroyed in reverse order of declaration, so the inbox and the error list would
    // go before the session whose handlers write to them. Ending the session here first keeps a
    // late event from reaching a destroyed member.
    _session->Dispose();
    _session.reset();
}

bool TestClient::Connect() {
    _session->Connect();
    const auto deadline = Clock::now() + Patience;
    // Nothing ticks the session in this loop, so it ends early only when Connected is raised
    // without a Tick; the flag is atomic so that another thread may set it.
    while (!_open && Clock::now() < deadline) {
        std::this_thread::sleep_for(FrameTime);
    }
    return _open;
}

std::optional<std::string> TestClient::Await(const Matcher& matches, std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    // The deadline is checked after the scan, so even a patience of zero gets one tick and one
    // look at the inbox. Messages that do not match stay in arrival order for a later call.
    for (;;) {
        _session->Tick();
        for (auto it = _inbox.begin(); it != _inbox.end(); ++it) {
            if (matches(TuvraClient::Network::APIResponse::GetResponseObject(*it))) {
                std::string found = std::move(*it);
                _inbox.erase(it);
                return found;
            }
        }
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(FrameTime);
    }
}

std::optional<std::string> TestClient::Login(const std::string& login, const std::string& password,
                                             const std::string& digits, const std::string& version) {
    TuvraClient::Network::Requests::AuthRequest request;
    request.login = login;
    request.pwd = password;
    request.digpwd = digits;
    request.client = "android";
    request.version = version;
    Send(request.ToString());
    return AwaitAnswer("auth");
}

std::string TestClient::LoginAs(const std::string& login, const std::string& password,
                                const std::string& digits) {
    const auto answer = Login(login, password, digits);
    if (!answer) {
        throw std::runtime_error("no answer to the login of " + login);
    }
    const auto auth =
        TuvraClient::Network::APIResponse::GetResponseOfType<TuvraClient::Network::Responses::AuthResponse>(
            *answer);
    // A success without a uid throws too, so the dereference below has a value.
    if (!auth.Success() || !auth.uid) {
        throw std::runtime_error("the login of " + login + " failed: " + *answer);
    }
    return *auth.uid;
}

std::optional<TuvraClient::Network::Responses::ItemRow>
FindStanding(TestClient& client, int reach,
             const std::function<bool(const TuvraClient::Network::Responses::ItemRow&)>& wanted) {
    // The side of a chunk in world units.
    constexpr float ChunkSide = 25.0f;
    // With reach 1 this asks for up to nine chunks, from (-25, -25) to (25, 25), dx changing
    // fastest. Answers are matched by command alone, so each one is awaited before the next
    // request goes out.
    for (int dz = -reach; dz <= reach; ++dz) {
        for (int dx = -reach; dx <= reach; ++dx) {
            TuvraClient::Network::Requests::MapRequest request;
            request.id = 0;
            request.pos = {ChunkSide * static_cast<float>(dx), 0.0f, ChunkSide * static_cast<float>(dz)};
            client.Send(request.ToString());
            const auto answer = client.AwaitAnswer("map");
            if (!answer) {
                return std::nullopt;
            }
            const auto response = TuvraClient::Network::IncomingMessage(*answer)
                                      .Read<TuvraClient::Network::Responses::MapResponse>();
            for (const TuvraClient::Network::Responses::ItemRow& row : response.Items()) {
                if (wanted(row)) {
                    return row;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace TuvraTests
