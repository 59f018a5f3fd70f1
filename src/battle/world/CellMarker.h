#pragma once

#include "battle/world/FieldPiece.h"

#include <string>

namespace Platform::Scene {
class ComponentRegistry;
}

namespace TuvraClient::WorldSpaceBattle {

// The step marker: shown on the free cell pressed last; a tap on it sends the step to that cell.
class CellMarker final : public FieldPiece {
public:
    std::string TypeName() const override { return "CellMarker"; }
    // Registers "CellMarker" (no fields).
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry);
};

} // namespace TuvraClient::WorldSpaceBattle
