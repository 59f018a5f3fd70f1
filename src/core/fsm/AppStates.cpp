#include "core/fsm/AppStates.h"

#include <utility>

namespace TuvraClient::Base::AppFSM {

AppStates::AppStates(const PanelSet& panels, IAutoMoveControl& appController,
                     TuvraClient::Gameplay::ILocalPlayer& localPlayer)
    : Login(panels.Screen, panels.Quest, panels.ScanProgress, panels.CraftProgress),
      Gameplay(panels.Screen, appController, localPlayer), Chat(panels.Screen), Map(panels.Screen),
      Bag(panels.Screen), Magic(panels.Screen), Abils(panels.Screen), Container(panels.Screen),
      Quest(panels.Screen, panels.Quest), Battle(panels.Screen), Paused(panels.Screen),
      ConnectionError(panels.Screen), Progress(panels.Screen.Overlay, panels.ScanProgress),
      CraftProgress(panels.Screen.Overlay, panels.CraftProgress) {}

std::string AppStates::NameOf(const IAppState* state) const {
    const std::pair<const IAppState*, const char*> names[] = {
        {&Login, "LoginState"},
        {&Gameplay, "GameplayState"},
        {&Chat, "UIChatState"},
        {&Map, "UIMapState"},
        {&Bag, "UIBagState"},
        {&Magic, "UIMagicState"},
        {&Abils, "UIAbilsState"},
        {&Container, "UIContainerState"},
        {&Quest, "UIQuestState"},
        {&Battle, "BattleState"},
        {&Paused, "PausedState"},
        {&ConnectionError, "ConnectionErrorState"},
        {&Progress, "ProgressState"},
        {&CraftProgress, "CraftProgressState"},
    };
    for (const auto& [candidate, name] : names) {
        if (candidate == state) {
            return name;
        }
    }
    return {};
}

} // namespace TuvraClient::Base::AppFSM
