#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {

class ComponentRegistry;

// A line of text standing in the world at its object, drawn with the interface font on the plane of the
// object's x and y axes and read from the side its forward axis points to. Plain data for the renderer;
// disabled means not drawn.
class WorldText : public Component {
public:
    std::string Text;
    // The height of a line in world units.
    float Size = 0.4f;
    Platform::Scene::Color Color{1.0f};
    // Drawn behind a plate of this colour when its alpha is above 0.
    Platform::Scene::Color Background{0.0f};

    std::string TypeName() const override { return "WorldText"; }

    // Registers "WorldText": {"text": "", "size": 0.4, "color": "@name", "background": "#00000080"}.
    static void RegisterTemplateType(ComponentRegistry& registry);
};

} // namespace Platform::Scene
