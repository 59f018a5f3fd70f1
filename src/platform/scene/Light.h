#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {

class ComponentRegistry;
class Scene;

// A directional light shining along its object's Forward, like the sun: position does not matter.
// Plain data for the renderer, which uses the first active one.
class Light : public Component {
public:
    Platform::Scene::Color Color{1.0f};
    float Intensity = 1.0f;

    // The first active and enabled light in creation order, or nullptr.
    static Light* Main(const Scene& scene);

    std::string TypeName() const override { return "Light"; }

    // Registers "Light": {"color": "#fff4d6", "intensity": 1}. Refuses a negative intensity.
    static void RegisterTemplateType(ComponentRegistry& registry);
};

} // namespace Platform::Scene
