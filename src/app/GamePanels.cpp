#include "app/GamePanels.h"

#include "battle/BattlePanel.h"
#include "battle/UIBattleVisualizer.h"
#include "battle/world/WorldSpaceBattleVisualizer.h"
#include "characters/selector/ActionSelector.h"
#include "panels/UIInstaller.h"
#include "panels/bag/BagPanel.h"
#include "panels/chat/ChatPanel.h"
#include "panels/container/ContainerPanel.h"
#include "panels/container/QuestPanel.h"
#include "panels/login/LoginPanel.h"
#include "panels/magic/AbilsPanel.h"
#include "panels/magic/MagicPanel.h"
#include "panels/map/MapPanel.h"
#include "panels/overlay/CraftProgressPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

#include <string>

namespace TuvraClient::Base {
namespace {

using AppFSM::PanelRow;
using AppFSM::StateSet;
using enum AppFSM::StateId;

template <typename T> void BindCreated(UI::UIInstaller& installer, std::string_view name) {
    installer.Bind<T>(std::string(name),
                      [](Platform::Scene::GameObject& layer) -> T& { return T::Create(layer); });
}

// Made on the head-up display's canvas instead of the panel canvas.
template <typename T> void BindCreatedOnHud(UI::UIInstaller& installer, std::string_view name) {
    installer.Bind<T>(std::string(name), [&installer](Platform::Scene::GameObject&) -> T& {
        return T::Create(installer.HudCanvas().gameObject());
    });
}

template <typename T> AppFSM::IPanel& ResolvePanel(UI::UIInstaller& installer) {
    return installer.Resolve<T>();
}

// A panel made from its Create.
template <typename T>
constexpr GamePanel Created(std::string_view name, PanelRow row,
                            GamePanel::Layer drawn = GamePanel::Layer::Panel) {
    return {name, &BindCreated<T>, &ResolvePanel<T>, row, drawn};
}

// A panel made from its Create on the head-up display, whose controls grow with the interface scale.
template <typename T> constexpr GamePanel CreatedOnHud(std::string_view name, PanelRow row) {
    return {name, &BindCreatedOnHud<T>, &ResolvePanel<T>, row};
}

// A panel the UI installer registers with what it needs to make it.
template <typename T> constexpr GamePanel Installed(std::string_view name, PanelRow row) {
    return {name, nullptr, &ResolvePanel<T>, row};
}

// The battle field view as the choice bound it.
AppFSM::IPanel& ResolveBattleField(UI::UIInstaller& installer) {
    return installer.Resolve<Battle::IBattleVisualizer>();
}

void BindBattleField(UI::UIInstaller& installer, const BattleFieldChoice& field) {
    BindCreated<Battle::UIBattleVisualizer>(installer, "UIBattleVisualizer");
    bool inTheWorld = field.BattleType == 1;
    if (inTheWorld && !field.MakeWorldField) {
        Platform::Log::Warning("The battle field in the world cannot be made here; the flat field is shown");
        inTheWorld = false;
    }
    if (inTheWorld) {
        installer.Bind<WorldSpaceBattle::WorldSpaceBattleVisualizer>(
            "WorldSpaceBattleVisualizer",
            [make = field.MakeWorldField](Platform::Scene::GameObject&)
                -> WorldSpaceBattle::WorldSpaceBattleVisualizer& { return make(); });
    }
    installer.Bind<Battle::IBattleVisualizer>(
        std::string(BattleFieldViewName),
        [&installer, inTheWorld](Platform::Scene::GameObject&) -> Battle::IBattleVisualizer& {
            if (inTheWorld) {
                return installer.Resolve<WorldSpaceBattle::WorldSpaceBattleVisualizer>();
            }
            return installer.Resolve<Battle::UIBattleVisualizer>();
        });
}

// Hidden by every screen state except those named.
constexpr StateSet ScreensExcept(StateSet kept) {
    return AppFSM::ScreenStates.Except(kept);
}

constexpr GamePanel Panels[] = {
    Created<UI::ChatPanel>("ChatPanel", {.Owners = {Chat}, .Hides = ScreensExcept({Chat})}),
    Created<UI::MapPanel>("MapPanel", {.Owners = {Map}, .Hides = ScreensExcept({Map})}),
    // A scan's progress panel takes the overlay's place; the craft countdown lies over it.
    CreatedOnHud<UI::UIOverlay>("UIOverlay", {.Owners = {Gameplay},
                                              .Shows = {CraftProgress},
                                              .Hides = ScreensExcept({Gameplay}).With({Progress})}),
    Installed<UI::LoginPanel>(UI::UIInstaller::LoginPanelName,
                              {.Owners = {Login}, .Hides = ScreensExcept({Login})}),
    Created<UI::BagPanel>("BagPanel", {.Owners = {Bag}, .Hides = ScreensExcept({Bag})}),
    Created<UI::MagicPanel>("MagicPanel", {.Owners = {Magic}, .Hides = ScreensExcept({Magic})}),
    Created<UI::AbilsPanel>("AbilsPanel", {.Owners = {Abils}, .Hides = ScreensExcept({Abils})}),
    // Chat, magic and abilities opened from a battle lie over the battle screen and leave it up.
    Created<Battle::BattlePanel>("BattlePanel",
                                 {.Owners = {Battle}, .Hides = ScreensExcept({Battle, Chat, Magic, Abils})}),
    // The flat field or the field in the world (see BindBattleField).
    {BattleFieldViewName,
     nullptr,
     &ResolveBattleField,
     {.Owners = {Battle}, .Hides = ScreensExcept({Battle, Chat, Magic, Abils})},
     GamePanel::Layer::Backdrop},
    Created<UI::ContainerPanel>("ContainerPanel",
                                {.Owners = {Container}, .Hides = ScreensExcept({Container})}),
    // Not screens of their own: only the login state, the first one entered, hides them.
    Created<UI::QuestPanel>("QuestPanel", {.Owners = {Quest}, .Hides = {Login}}),
    Created<UI::ProgressVisualizerPanel>("ProgressVisualizerPanel", {.Owners = {Progress}, .Hides = {Login}}),
    Created<UI::CraftProgressPanel>("CraftProgressPanel", {.Owners = {CraftProgress}, .Hides = {Login}}),
    // Opened by a tap on another player; it closes itself on every state change.
    Created<Gameplay::ActionSelector>("ActionSelector", {.Hides = {Login}}),
};

} // namespace

std::span<const GamePanel> GamePanels() {
    return Panels;
}

void BindGamePanels(UI::UIInstaller& installer, const BattleFieldChoice& field) {
    for (const GamePanel& panel : Panels) {
        if (panel.Bind != nullptr) {
            panel.Bind(installer, panel.Name);
        }
    }
    BindBattleField(installer, field);
}

AppFSM::PanelTable MakePanelTable(UI::UIInstaller& installer) {
    for (const GamePanel& panel : Panels) {
        if (panel.Drawn == GamePanel::Layer::Backdrop) {
            panel.Resolve(installer);
        }
    }
    AppFSM::PanelTable table;
    for (const GamePanel& panel : Panels) {
        table.Add(std::string(panel.Name), panel.Resolve(installer), panel.Row);
    }
    return table;
}

} // namespace TuvraClient::Base
