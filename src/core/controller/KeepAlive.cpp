/*
 * Sends pings and reports the connection as lost when answers stay away. Tick compares the clock
 * with the times of the last ping and the last answer, while OnPingAnswer, called by the message
 * routing, renews the second and permits another ping.
 */
#include "core/controller/KeepAlive.h"

#include "core/controller/DialogFlow.h"
#include "core/controller/RequestSender.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/log/IAppLogger.h"
#include "network/requests/AccountRequests.h"
#include "platform/scene/Clock.h"

#include <string>

namespace TuvraClient::Base {

KeepAlive::KeepAlive(RequestSender& sender, Services::IAppLogger& logger, const Platform::Scene::Clock& clock,
                     DialogFlow& dialogs, AppFSM::ApplicationFSM& appFsm, AppFSM::AppStates& states)
    : _sender(sender), _logger(logger), _clock(clock), _dialogs(dialogs), _appFsm(appFsm), _states(states) {}

bool KeepAlive::ConnectionLost() const {
    return _appFsm.IsCurrent(_states.ConnectionError);
}

void KeepAlive::Tick() {
    if (ConnectionLost()) {
        return;
    }
    const double now = _clock.Time();
    // Both times start at 0, so the first ping goes out just after 20. Unanswered, it leads to a
    // loss just after 30; answered at 21, it moves that limit to 51.
    if (_countPing < 1 && now - _pingSendTs > PingInterval) {
        _pingSendTs = now;
        _sender.Send(Network::Requests::PingRequest{});
        ++_countPing;
    }
    // A failed send has already shown the connection as lost.
    if (!ConnectionLost() && now - _pingResponseTs > PingTimeout) {
        const std::string lost = "Connection lost.";
        _logger.Log(lost);
        _dialogs.ShowConnectionLostMessage(lost);
    }
}

void KeepAlive::OnPingAnswer() {
    _pingResponseTs = _clock.Time();
    _countPing = 0;
}

} // namespace TuvraClient::Base
