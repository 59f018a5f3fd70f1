/*
 * Turns a tap on the academy into a request to the server: Construct subscribes to the activator's
 * event, and each raise runs Activate, which sends the message through the stored session.
 */
#include "map/buildings/AcademyObject.h"

#include "map/buildings/ObjectActivator.h"
#include "network/requests/WorldRequests.h"
#include "network/session/SessionController.h"
#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"

namespace Environment::Map::Object {

void AcademyObject::Construct(TuvraClient::Network::SessionController& sessionController) {
    // Stored before the activator check, so a direct call to Activate still sends when there is no
    // activator.
    _sessionController = &sessionController;
    _activator = gameObject().GetComponentInChildren<ObjectActivator>(true);
    if (_activator == nullptr) {
        Platform::Log::Warning("Academy " + gameObject().Name() + " has no ObjectActivator; taps do nothing");
        return;
    }
    _activation = _activator->OnActivate.SubscribeScoped([this] { Activate(); });
}

void AcademyObject::Activate() {
    // Activate is public and may run before Construct; then nothing is sent.
    if (_sessionController != nullptr) {
        _sessionController->SendMsg(TuvraClient::Network::Requests::AtEnterRequest{}.ToString());
    }
}

} // namespace Environment::Map::Object
