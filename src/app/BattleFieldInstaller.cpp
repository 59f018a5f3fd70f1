/*
 * Splits the world battle field's setup into two stages, because the view can be bound before the
 * battle controller exists. The choice carries a factory that creates the view from the templates,
 * and a later call gives the created view and its camera their collaborators.
 */
#include "app/BattleFieldInstaller.h"

#include "battle/world/WorldBattleCamera.h"
#include "battle/world/WorldSpaceBattleVisualizer.h"
#include "core/controller/AppController.h"
#include "panels/UIInstaller.h"

namespace TuvraClient::Base {

BattleFieldChoice BattleFieldInstaller::Choice(int battleType, Platform::Scene::TemplateLibrary& templates) {
    return {.BattleType = battleType,
            .MakeWorldField = [&templates]() -> WorldSpaceBattle::WorldSpaceBattleVisualizer& {
                // The factory holds the library by reference, so the templates must outlive the
                // returned choice.
                return WorldSpaceBattle::WorldSpaceBattleVisualizer::Create(templates);
            }};
}

void BattleFieldInstaller::ConstructWorldField(UI::UIInstaller& panels, const WorldFieldParts& parts) {
    if (!panels.IsMade<WorldSpaceBattle::WorldSpaceBattleVisualizer>()) {
        return;
    }
    auto& field = panels.Resolve<WorldSpaceBattle::WorldSpaceBattleVisualizer>();
    // The uid callback captures this controller, not the parts struct, and reads the current uid
    // on each call.
    const AppController& controller = parts.Controller;
    field.Construct({.BattleController = parts.BattleController,
                     .Input = parts.Input,
                     .CharacterFactory = parts.CharacterFactory,
                     .VfxFactory = parts.Effects,
                     .Templates = parts.Templates,
                     .PlayerUid = [&controller] { return controller.PlayerUid(); }});
    field.BattleCamera().Construct(
        {.Input = parts.Pointer, .Events = parts.Events, .ScreenSize = parts.ScreenSize});
}

} // namespace TuvraClient::Base
