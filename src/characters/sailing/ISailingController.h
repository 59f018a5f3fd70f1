#pragma once

#include "platform/scene/Math.h"

namespace TuvraClient::Gameplay::Sailing {

// The ships lying in the harbours.
class ISailingController {
public:
    virtual ~ISailingController() = default;
    // Places ship `id` at `position`, turned `angle` degrees about the vertical.
    virtual void SpawnShip(int id, const Platform::Scene::Vector3& position, float angle) = 0;
    // The ships lie only on the central map: shown there, hidden elsewhere.
    virtual void ShowShips(bool shown) = 0;
};

} // namespace TuvraClient::Gameplay::Sailing
