#pragma once

namespace Platform::Scene {
class ComponentRegistry;
}

namespace TuvraClient::WorldSpaceBattle {

// Registers the template types of the world-space battle field: "WorldSpaceBattleVisualizer",
// "WorldBattleCamera", "HexCell", "CellMarker" and "WorldBattleObstacle".
void RegisterWorldBattleTemplateTypes(Platform::Scene::ComponentRegistry& registry);

} // namespace TuvraClient::WorldSpaceBattle
