/*
 * Lets a template put a WorldBattleObstacle on its object; its cell is not read from the template
 * but set through Init in WorldSpaceBattleVisualizer::PlaceObstacles.
 */
#include "battle/world/WorldBattleObstacle.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::WorldSpaceBattle {

void WorldBattleObstacle::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry) {
    registry.Register("WorldBattleObstacle",
                      [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields&) {
                          object.AddComponent<WorldBattleObstacle>();
                      });
}

} // namespace TuvraClient::WorldSpaceBattle
