#pragma once

#include "characters/sailing/ISailingController.h"

#include <string>
#include <vector>

namespace Platform::Scene {
class TemplateLibrary;
}
namespace TuvraClient::Network {
class SessionController;
}

namespace TuvraClient::Gameplay::Sailing {

class Ship;

// Makes the ships from their template, shows them only on the central map, and turns taps on them into
// the boarding and leaving requests. The voyage itself is the server's.
class SailingController final : public ISailingController {
public:
    struct Settings {
        // The ship's template.
        std::string ShipPrefab;

        static Settings Packaged() { return {"ships/ship"}; }
    };

    SailingController(Settings settings, Platform::Scene::TemplateLibrary& templates,
                      Network::SessionController& sessionController);

    // A ship that cannot be made (its template fails) is logged and left out.
    void SpawnShip(int id, const Platform::Scene::Vector3& position, float angle) override;
    void ShowShips(bool shown) override;

    const std::vector<Ship*>& Ships() const { return _ships; }

private:
    void OnShipActivated(Ship& ship, bool enter);

    Settings _settings;
    Platform::Scene::TemplateLibrary& _templates;
    Network::SessionController& _sessionController;
    std::vector<Ship*> _ships;
};

} // namespace TuvraClient::Gameplay::Sailing
