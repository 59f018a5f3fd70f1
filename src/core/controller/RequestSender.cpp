/*
 * Turns each request into text and hands it straight to the session, keeping no queue of its own.
 */
#include "core/controller/RequestSender.h"

#include "network/APIRequest.h"
#include "network/session/SessionController.h"

namespace TuvraClient::Base {

void RequestSender::Send(const Network::APIRequest& request) {
    _session.SendMsg(request.ToString());
}

bool RequestSender::IsConnecting() const {
    return _session.IsConnecting();
}

} // namespace TuvraClient::Base
