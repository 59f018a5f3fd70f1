#pragma once

namespace Platform::Scene {

// A long-lived object that the scene ticks once per frame, after input and before component updates.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

} // namespace Platform::Scene
