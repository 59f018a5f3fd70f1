#pragma once

#include "platform/scene/Math.h"

namespace Platform::UI {

// One pointer step as a widget sees it, in canvas units (y up).
struct PointerEvent {
    Scene::Vector2 Position{0.0f};
    // Movement since the previous step; zero for presses and releases.
    Scene::Vector2 Delta{0.0f};
    Scene::Vector2 PressPosition{0.0f};
};

} // namespace Platform::UI
