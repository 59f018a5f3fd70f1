#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Mesh.h"

namespace Platform::Scene {

// The shape of an object, plain data for the renderer.
class MeshFilter : public Component {
public:
    Platform::Scene::Mesh Mesh;

    std::string TypeName() const override { return "MeshFilter"; }
};

} // namespace Platform::Scene
