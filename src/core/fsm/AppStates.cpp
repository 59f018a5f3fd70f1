#include "core/fsm/AppStates.h"

namespace TuvraClient::Base::AppFSM {

AppStates::AppStates(const PanelSet& panels, IAutoMoveControl& appController,
                     TuvraClient::Gameplay::ILocalPlayer& localPlayer)
    : Login(panels.Screen(), panels.Quest, panels.ScanProgress, panels.CraftProgress),
      Gameplay(panels.Screen(), appController, localPlayer), Chat(panels.Screen()), Map(panels.Screen()),
      Bag(panels.Screen()), Magic(panels.Screen()), Abils(panels.Screen()), Container(panels.Screen()),
      Quest(panels.Screen(), panels.Quest), Battle(panels.Screen()), Paused(panels.Screen()),
      ConnectionError(panels.Screen()), Progress(panels.Overlay, panels.ScanProgress),
      CraftProgress(panels.Overlay, panels.CraftProgress) {}

} // namespace TuvraClient::Base::AppFSM
