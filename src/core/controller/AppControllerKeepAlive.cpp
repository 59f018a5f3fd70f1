#include "core/controller/AppController.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/log/IAppLogger.h"
#include "network/requests/AccountRequests.h"

namespace TuvraClient::Base {

// A ping goes out PingInterval after the last one once it has been answered; a server silent for
// PingTimeout (no answered ping) counts as lost, also while a ping is still waiting for its answer.
void AppController::KeepAlive() {
    const double now = Now();
    if (_countPing < 1 && now - _pingSendTs > PingInterval) {
        _pingSendTs = now;
        Send(Network::Requests::PingRequest{});
        ++_countPing;
    }
    // A failed send has already shown the connection as lost.
    const auto& parts = Parts();
    if (!parts.AppFsm.IsCurrent(parts.States.ConnectionError) && now - _pingResponseTs > PingTimeout) {
        const std::string lost = "Connection lost.";
        _logger.Log(lost);
        ShowConnectionLostMessage(lost);
    }
}

} // namespace TuvraClient::Base
