#pragma once

#include "core/controller/AppController.h"
#include "core/controller/standins/RecordingFactories.h"
#include "core/controller/standins/RecordingWorldMap.h"
#include "core/controller/standins/SceneCharacters.h"
#include "core/controller/standins/StandInApplicationQuit.h"
#include "core/controller/standins/StandInCharacters.h"
#include "core/controller/standins/StandInDialogs.h"
#include "core/controller/standins/StandInScreens.h"
#include "core/controller/standins/StandInWorld.h"
#include "core/fsm/FsmTestSupport.h"
#include "core/input/IInputSource.h"
#include "core/log/IAppLogger.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "platform/scene/Clock.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ControllerTest {

namespace Base = TuvraClient::Base;
namespace StandIns = TuvraClient::Base::StandIns;

class RecordingLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view line) override {
        std::lock_guard guard(_mutex);
        Lines.emplace_back(line);
    }
    std::vector<std::string> Lines;

private:
    std::mutex _mutex;
};

// An input source that raises only what the test raises.
class ManualInput final : public Base::IInputSource {};

// A real session over a scripted connection, the real state machine with recording panels, and the
// stand-ins of every other collaborator, wired to one controller and initialised. Engine time is
// driven by hand.
class ControllerHarness {
public:
    static constexpr std::string_view Key = "k3y";

    ControllerHarness();
    ControllerHarness(const ControllerHarness&) = delete;
    ControllerHarness& operator=(const ControllerHarness&) = delete;

    // The connection opens (on the connection's thread in real life).
    void Open() { _socket->Open(); }
    // The server sends `text`; the next frame's session tick delivers it.
    void Receive(std::string_view text);
    // Every text sent so far, unscrambled, in order; ClearSent forgets them.
    std::vector<std::string> Sent() const;
    void ClearSent() { _socket->Sent.clear(); }
    // A frame `seconds` long: the clock moves on, then the controller ticks.
    void Frame(float seconds);

    // A successful login answer for `uid` (race 3, male, walk 15.5/4, map 2 at (10.5, 0, -20.25)).
    static std::string AuthAnswer(const std::string& uid, int accLvl = 1, const std::string& extra = "");
    // Opens, logs in as `uid` and enters the world; what was sent is forgotten.
    void EnterWorld(const std::string& uid, int accLvl = 1);

    TuvraClient::Network::ScriptedWebSocket& Socket() { return *_socket; }
    Base::AppFSM::IAppState* State() const { return States.Fsm.CurrentState(); }

    RecordingLogger Logger;
    Platform::Scene::Clock Clock;
    ManualInput Input;
    Base::AppController::AppSettings Settings;
    StandIns::StandInLocalPlayer LocalPlayer;
    StandIns::RecordingNetworkPlayerFactory NetworkPlayers;
    StandIns::RecordingCharacterFactory Characters;
    StandIns::StandInMessageDialogFactory Dialogs;
    StandIns::StandInPopupMessageService Popup;
    StandIns::StandInApplicationQuit Quit;
    StandIns::RecordingWorldMap WorldMap;
    StandIns::StandInActionSelector ActionSelector;
    StandIns::StandInProgressVisualizer Progress;
    StandIns::StandInSailingController Sailing;
    StandIns::StandInManagerSeasonsYear Seasons;
    StandIns::StandInScreenSleep ScreenSleep;
    StandIns::StandInUIOverlay Overlay;
    StandIns::StandInMapPanel MapPanel;
    StandIns::StandInCraftProgress CraftProgress;
    // The world the taps point into and the robber runs in: real objects, colliders and characters.
    Platform::Scene::Scene World;
    Platform::Physics::PhysicsWorld Physics{World};
    StandIns::DownwardRaycaster Raycaster{Physics};
    StandIns::ScriptedNavigation Navigation;
    StandIns::SceneCharControllerFactory Robbers{World};
    Base::AppController::LoginAction LoginInit;
    FsmTest::StatesHarness States;
    std::unique_ptr<TuvraClient::Network::SessionController> Session;
    std::unique_ptr<Base::AppController> Controller;

private:
    TuvraClient::Network::ScriptedWebSocket* _socket = nullptr;
};

} // namespace ControllerTest
