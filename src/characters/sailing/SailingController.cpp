/*
 * Creates ships from one template, lists them so that they can be shown and hidden together, and
 * reports their activations to the server. SpawnShip ties a ship's Activated event to
 * OnShipActivated, which sends an enter or an exit request through the session. The ship's own
 * flag decides which of the two goes out.
 */
#include "characters/sailing/SailingController.h"

#include "characters/sailing/Ship.h"
#include "network/requests/WorldRequests.h"
#include "network/session/SessionController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"

namespace TuvraClient::Gameplay::Sailing {

SailingController::SailingController(Settings settings, Platform::Scene::TemplateLibrary& templates,
                                     Network::SessionController& sessionController)
    : _settings(std::move(settings)), _templates(templates), _sessionController(sessionController) {}

void SailingController::SpawnShip(int id, const Platform::Scene::Vector3& position, float angle) {
    Platform::Scene::GameObject* object = _templates.TryInstantiate(_settings.ShipPrefab);
    // A failed ship never reaches _ships, so ShowShips can use the entries without a null test.
    if (object == nullptr) {
        return;
    }
    Ship* ship = object->GetComponent<Ship>();
    if (ship == nullptr) {
        ship = &object->AddComponent<Ship>();
    }
    ship->Init(id, position, angle);
    ship->Activated.Subscribe([this](Ship& activated, bool enter) { OnShipActivated(activated, enter); });
    _ships.push_back(ship);
}

void SailingController::ShowShips(bool shown) {
    for (Ship* ship : _ships) {
        ship->Show(shown);
    }
}

void SailingController::OnShipActivated(Ship& ship, bool enter) {
    if (enter) {
        Network::Requests::ShipEnterRequest request;
        request.shid = ship.Id();
        _sessionController.SendMsg(request.ToString());
        return;
    }
    // Only the exit request carries a position: the ship's own, read when the event arrives.
    const Platform::Scene::Vector3 at = ship.transform().Position();
    Network::Requests::ShipExitRequest request;
    request.shid = ship.Id();
    request.pos = {at.x, at.y, at.z};
    _sessionController.SendMsg(request.ToString());
}

} // namespace TuvraClient::Gameplay::Sailing
