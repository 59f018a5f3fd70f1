#pragma once

#include "platform/scene/Math.h"

namespace TuvraClient::Base {

// Editor-set numbers and points of the application controller.
struct AppSettings {
    // Centre of the first map load after entering the world.
    Platform::Scene::Vector3 SpawnPoint{0.0f};
    float ExtentTriggerDistance = 30.0f;
    int ExtentRange = 1;
    Platform::Scene::Vector3 StartRobberyPoint{0.0f};
    Platform::Scene::Vector3 SpawnEnemyPoint{0.0f};
    // Where a newly listed remote player is parked until its first move.
    Platform::Scene::Vector3 WaitingPoint{0.0f};
};

} // namespace TuvraClient::Base
