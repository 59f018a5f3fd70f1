#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

#include <string>

namespace TuvraClient::Base {

// Makes the named particle effects (the scan markers of trees and ores among them).
class IVisualEffectFactory {
public:
    virtual ~IVisualEffectFactory() = default;
    // An effect at `position` living `lifetime` seconds; -1 lives until its particles have died. Throws
    // when there is no effect of that name.
    virtual Platform::Scene::GameObject& Create(const std::string& name,
                                                const Platform::Scene::Vector3& position, float lifetime) = 0;
};

} // namespace TuvraClient::Base
