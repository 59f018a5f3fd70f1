#pragma once

#include "battle/world/FieldPiece.h"

#include <string>

namespace Platform::Scene {
class ComponentRegistry;
}

namespace TuvraClient::WorldSpaceBattle {

// An obstacle on the world-space battle field: no fighter steps onto its cell, and a tap on it may
// be a spell's target.
class WorldBattleObstacle final : public FieldPiece {
public:
    std::string TypeName() const override { return "WorldBattleObstacle"; }
    // Registers "WorldBattleObstacle" (no fields).
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry);
};

} // namespace TuvraClient::WorldSpaceBattle
