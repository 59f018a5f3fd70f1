#pragma once

namespace Platform::Scene {
class Clock;
}
namespace TuvraClient::Services {
class IAppLogger;
}
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
struct AppStates;
} // namespace TuvraClient::Base::AppFSM

namespace TuvraClient::Base {

class DialogFlow;
class RequestSender;

// Keeps the connection alive: a ping goes out PingInterval after the last one once it has been
// answered, and a server that has answered no ping for PingTimeout counts as lost, also while a ping
// is still waiting for its answer. Nothing runs once the connection is lost.
class KeepAlive {
public:
    static constexpr double PingInterval = 20.0;
    static constexpr double PingTimeout = 30.0;

    KeepAlive(RequestSender& sender, Services::IAppLogger& logger, const Platform::Scene::Clock& clock,
              DialogFlow& dialogs, AppFSM::ApplicationFSM& appFsm, AppFSM::AppStates& states);

    // Every frame.
    void Tick();
    // An answered ping also clears the count, so the next one goes out PingInterval after the last.
    void OnPingAnswer();

private:
    bool ConnectionLost() const;

    RequestSender& _sender;
    Services::IAppLogger& _logger;
    const Platform::Scene::Clock& _clock;
    DialogFlow& _dialogs;
    AppFSM::ApplicationFSM& _appFsm;
    AppFSM::AppStates& _states;
    double _pingSendTs = 0.0;
    double _pingResponseTs = 0.0;
    int _countPing = 0;
};

} // namespace TuvraClient::Base
