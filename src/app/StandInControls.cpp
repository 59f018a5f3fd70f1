/*
 * Runs a session that is only reported on: Initialize hooks the session's events, then connects,
 * and each event becomes one line of text for the reporter.
 */
#include "app/StandInControls.h"

#include "network/IncomingMessage.h"

#include <exception>

namespace TuvraClient::Base {

StandInAppController::StandInAppController(Network::SessionController& session, std::string host, Reporter report)
    : _session(session), _host(std::move(host)), _report(std::move(report)) {}

// The handlers capture this, so the controller has to stay alive as long as the session can raise
// these events.
void StandInAppController::Initialize() {
    // Connected is raised on the connection's own thread; the reporter is the thread-safe engine log.
    _session.Connected.Subscribe([this] { _report("connected to " + _host); });
    _session.ConnectionError.Subscribe([this](const std::string& error) { _report("connection error: " + error); });
    _session.MessageReceived.Subscribe([this](const Network::IncomingMessage& message) {
        // Reading the envelope can throw; caught here, the error becomes a report and does not
        // travel back into the code that raised the event.
        try {
            const auto& envelope = message.Envelope();
            _report("received a=" + envelope.a.value_or("") + " cmd=" + envelope.cmd.value_or(""));
        } catch (const std::exception& error) {
            _report(std::string("received an unreadable message: ") + error.what());
        }
    });
    // The handlers are in place before Connect, so an early connection or error is not missed.
    _report("connecting to " + _host);
    _session.Connect();
}

} // namespace TuvraClient::Base
