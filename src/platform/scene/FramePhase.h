#pragma once

namespace Platform::Scene {

// The steps of one frame, in the order Scene::RunFrame runs them.
enum class FramePhase {
    Input,           // read input (hooks only)
    Tick,            // ITickable::Tick of registered tickables, in registration order
    Update,          // Start of new components, then Update
    Routines,        // waiting routines whose wait is over
    LateUpdate,      // LateUpdate
    Triggers,        // trigger contacts (hooks only: the physics world)
    Draw,            // drawing, when there is a window (hooks only)
    EndOfFrame,      // routines waiting for the end of the frame
    DeferredDestroy, // objects and components destroyed during the frame go away
};

inline constexpr int FramePhaseCount = 9;

} // namespace Platform::Scene
