/*
 * Measures a cell by the world bounds of its mesh, which WorldSpaceBattleVisualizer::BuildGrid
 * uses to shift the odd rows sideways by half a cell.
 */
#include "battle/world/HexCell.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/RendererBounds.h"
#include "platform/scene/TemplateFields.h"
#include "platform/scene/Transform.h"

namespace TuvraClient::WorldSpaceBattle {

Platform::Scene::MeshRenderer* HexCell::Renderer() const {
    const Platform::Scene::Transform* part =
        RendererPath.empty() ? &transform() : transform().Find(RendererPath);
    // A path that leads nowhere and a part without a mesh renderer both end as null.
    return part == nullptr ? nullptr : part->gameObject().GetComponent<Platform::Scene::MeshRenderer>();
}

Platform::Scene::Vector3 HexCell::Size() const {
    const Platform::Scene::MeshRenderer* renderer = Renderer();
    // Looked up anew on each call, nothing is cached. With a zero size BuildGrid lines odd rows up
    // with even ones.
    return renderer == nullptr ? Platform::Scene::Vector3(0.0f) : Platform::Scene::BoundsOf(*renderer).Size;
}

void HexCell::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry) {
    registry.Register("HexCell",
                      [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields& fields) {
                          object.AddComponent<HexCell>().RendererPath = fields.String("renderer");
                      });
}

} // namespace TuvraClient::WorldSpaceBattle
