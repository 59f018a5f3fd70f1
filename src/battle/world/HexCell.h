#pragma once

#include "network/IntPoint.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace Platform::Scene {
class ComponentRegistry;
class MeshRenderer;
} // namespace Platform::Scene

namespace TuvraClient::WorldSpaceBattle {

// One hexagonal cell of the world-space battle field. A tap whose ray meets the cell's collider
// presses it.
class HexCell final : public Platform::Scene::Component {
public:
    // The cell of the field it stands for (column, row).
    Network::IntPoint Point;
    // Path below the cell of the part whose mesh gives the cell's size; the cell's own object when
    // empty.
    std::string RendererPath;

    // The mesh renderer that measures the cell; null when the path names nothing drawn.
    Platform::Scene::MeshRenderer* Renderer() const;
    // The extent of that renderer's mesh in the world (zero without one): x across the flat sides, z
    // from corner to corner.
    Platform::Scene::Vector3 Size() const;

    std::string TypeName() const override { return "HexCell"; }
    // Registers "HexCell": {"renderer": "Top"}.
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry);
};

} // namespace TuvraClient::WorldSpaceBattle
