#pragma once

namespace TuvraClient::Network {
class APIRequest;
class SessionController;
} // namespace TuvraClient::Network

namespace TuvraClient::Base {

// Sends requests over the session, as their compact JSON text.
class RequestSender {
public:
    explicit RequestSender(Network::SessionController& session) : _session(session) {}

    void Send(const Network::APIRequest& request);
    // The connection has neither opened nor ended yet: a request sent now would be refused.
    bool IsConnecting() const;

private:
    Network::SessionController& _session;
};

} // namespace TuvraClient::Base
