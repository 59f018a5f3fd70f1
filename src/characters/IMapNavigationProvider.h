#pragma once

#include "platform/scene/Math.h"

#include <optional>

namespace TuvraClient::Gameplay {

// Picks where automatic walking along the roads goes next.
class IMapNavigationProvider {
public:
    virtual ~IMapNavigationProvider() = default;
    // The next road point for a standing player at `position` facing `direction`, or nothing when no
    // road tile other than the one returned last lies around it.
    virtual std::optional<Platform::Scene::Vector3>
    GetNextPoint(const Platform::Scene::Vector3& position, const Platform::Scene::Vector3& direction) = 0;

protected:
    IMapNavigationProvider() = default;
};

} // namespace TuvraClient::Gameplay
