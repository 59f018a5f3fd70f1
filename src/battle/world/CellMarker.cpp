/*
 * Lets a template put a CellMarker on its object; the cell is no template field but comes from
 * Init when WorldSpaceBattleVisualizer::PressCell instantiates the marker.
 */
#include "battle/world/CellMarker.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::WorldSpaceBattle {

void CellMarker::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry) {
    registry.Register("CellMarker",
                      [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields&) {
                          object.AddComponent<CellMarker>();
                      });
}

} // namespace TuvraClient::WorldSpaceBattle
