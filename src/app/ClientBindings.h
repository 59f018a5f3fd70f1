#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
namespace TuvraClient::Gameplay {
class ILocalPlayerController;
}
namespace TuvraClient::UI {
class IPanel;
class UIInstaller;
} // namespace TuvraClient::UI
namespace TuvraClient::Base {
class AppController;
class ApplicationQuit;
namespace AppFSM {
class ApplicationFSM;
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
    Gameplay::ILocalPlayerController* LocalPlayer = nullptr;
    ApplicationQuit* Quit = nullptr;
    // Whether each panel the states switch is shown, by class name, in the order of the state tables.
    std::vector<std::pair<std::string, std::function<bool()>>> NamedPanels;
};

} // namespace TuvraClient::Base
