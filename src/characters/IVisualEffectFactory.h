#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

#include <string>

namespace TuvraClient::Gameplay {

// Makes the named particle effects (the scan markers of trees and ores among them).
class IVisualEffectFactory {
public:
    virtual ~IVisualEffectFactory() = default;
    // An effect at `position` living `lifetime` seconds; zero or less lives until its particles have
    // died. Null, and nothing made, when there is no effect of that name.
    virtual Platform::Scene::GameObject* Create(const std::string& name,
                                                const Platform::Scene::Vector3& position, float lifetime) = 0;
};

} // namespace TuvraClient::Gameplay
