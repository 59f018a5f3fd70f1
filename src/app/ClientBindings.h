#pragma once

#include "app/PicturesInstaller.h"

namespace Platform::Input {
class InputFeed;
class InputState;
} // namespace Platform::Input
namespace Platform::UI {
class EventSystem;
}
namespace TuvraClient::Network {
class SessionController;
}
namespace TuvraClient::Battle {
class BattleController;
}
namespace TuvraClient::Gameplay {
class ILocalPlayerController;
class OrbitCamera;
} // namespace TuvraClient::Gameplay
namespace TuvraClient::UI {
class UIInstaller;
}
namespace TuvraClient::Base {
class AppController;
class ApplicationQuit;
class WorldMap;
namespace AppFSM {
class ApplicationFSM;
class PanelTable;
struct AppStates;
} // namespace AppFSM
} // namespace TuvraClient::Base

namespace TuvraClient::Base {

// The long-lived objects of a composed game scene that the program around it needs: the frame loop
// (input, quitting) and the script driver (state, panels, dialogs, players). All owned by the scene.
struct ClientBindings {
    Network::SessionController* Session = nullptr;
    Platform::Input::InputState* Input = nullptr;
    Platform::Input::InputFeed* Feed = nullptr;
    Platform::UI::EventSystem* Events = nullptr;
    UI::UIInstaller* Panels = nullptr;
    AppFSM::ApplicationFSM* Fsm = nullptr;
    AppFSM::AppStates* States = nullptr;
    AppController* Controller = nullptr;
    // The world around the player.
    WorldMap* World = nullptr;
    Gameplay::ILocalPlayerController* LocalPlayer = nullptr;
    ApplicationQuit* Quit = nullptr;
    // The main camera; it turns screen taps into rays.
    Gameplay::OrbitCamera* Camera = nullptr;
    // The panels the states switch, by name, in the order of the state table.
    AppFSM::PanelTable* PanelTable = nullptr;
    // Downloads, picture decoding and the day and night clock.
    PictureServices Pictures;
    // The battle the player is in, if any.
    Battle::BattleController* Battle = nullptr;
    // Set once the game scene should be loaded anew (after a teleport).
    bool SceneReloadRequested = false;
};

} // namespace TuvraClient::Base
