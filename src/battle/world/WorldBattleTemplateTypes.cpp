/*
 * Hands one registry to each component type the battle field's templates use; this has to happen
 * before WorldSpaceBattleVisualizer::Create instantiates the arena, whose object must carry one of
 * these types.
 */
#include "battle/world/WorldBattleTemplateTypes.h"

#include "battle/world/CellMarker.h"
#include "battle/world/HexCell.h"
#include "battle/world/WorldBattleCamera.h"
#include "battle/world/WorldBattleObstacle.h"
#include "battle/world/WorldSpaceBattleVisualizer.h"

namespace TuvraClient::WorldSpaceBattle {

void RegisterWorldBattleTemplateTypes(Platform::Scene::ComponentRegistry& registry) {
    WorldSpaceBattleVisualizer::RegisterTemplateType(registry);
    WorldBattleCamera::RegisterTemplateType(registry);
    HexCell::RegisterTemplateType(registry);
    CellMarker::RegisterTemplateType(registry);
    WorldBattleObstacle::RegisterTemplateType(registry);
}

} // namespace TuvraClient::WorldSpaceBattle
