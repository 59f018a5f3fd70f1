#pragma once

#include "network/MessageRouter.h"

#include <vector>

namespace TuvraClient::Base {

class DialogFlow;
class KeepAlive;
class LoginFlow;
class PlayerActions;
class RemotePlayerRegistry;
class WorldLifecycle;

// The controller's whole dispatch of incoming messages, registered with the router in one table. The
// table's order is the order in which the concerns see a message that matches several rows; each row
// runs on its own. Dropping this object unregisters every row.
class ControllerRoutes {
public:
    struct Concerns {
        DialogFlow& Dialogs;
        LoginFlow& Login;
        WorldLifecycle& World;
        RemotePlayerRegistry& RemotePlayers;
        PlayerActions& Actions;
        KeepAlive& Pings;
    };

    // The rows refer to the concerns, which must outlive this object.
    ControllerRoutes(Network::MessageRouter& router, const Concerns& concerns);
    ControllerRoutes(const ControllerRoutes&) = delete;
    ControllerRoutes& operator=(const ControllerRoutes&) = delete;

private:
    Concerns _concerns;
    std::vector<Network::MessageRouter::Registration> _registrations;
};

} // namespace TuvraClient::Base
