#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Material.h"

namespace Platform::Scene {

// The material an object's mesh is drawn with, plain data for the renderer. Disabled means not drawn.
class MeshRenderer : public Component {
public:
    Platform::Scene::Material Material;

    std::string TypeName() const override { return "MeshRenderer"; }
};

} // namespace Platform::Scene
