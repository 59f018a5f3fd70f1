#pragma once

#include "platform/scene/Math.h"

namespace TuvraClient::Base {

// Editor-set numbers and points of the application controller.
struct AppSettings {
    // Centre of the first map load after entering the world.
    Platform::Scene::Vector3 SpawnPoint{0.0f};
    float ExtentTriggerDistance = 30.0f;
    int ExtentRange = 1;
    // On the central map, on the road that leaves the castle's south gate: walking out of the castle
    // brings the player into the robbery circle around this point.
    Platform::Scene::Vector3 StartRobberyPoint{5.0f, 0.0f, -40.0f};
    // On the meadow south-east of it, where the robber comes out from.
    Platform::Scene::Vector3 SpawnEnemyPoint{15.0f, 0.0f, -55.0f};
    // Where a newly listed remote player is parked until its first move.
    Platform::Scene::Vector3 WaitingPoint{0.0f};
};

} // namespace TuvraClient::Base
