#pragma once

#include "map/buildings/MapObjBase.h"
#include "platform/common/Event.h"

namespace TuvraClient::Network {
class SessionController;
}

namespace Environment::Map::Object {

class ObjectActivator;

// The academy of the central map: a tap on it asks the server for the academy's quest dialogue.
class AcademyObject : public MapObjBase {
public:
    // Keeps the session and listens to the activator on the academy's own tree. Called once, when the
    // academy is made.
    void Construct(TuvraClient::Network::SessionController& sessionController);

    // Sends the request to enter the academy.
    void Activate();

    std::string TypeName() const override { return "AcademyObject"; }

private:
    ObjectActivator* _activator = nullptr;
    TuvraClient::Network::SessionController* _sessionController = nullptr;
    Platform::Event<>::Subscription _activation;
};

} // namespace Environment::Map::Object
