/*
 * Adapts the running client to the driver's host interface. Frames and the world go straight to
 * the scene, while input, state names and the quit flag come from the bindings. Snapshot collects
 * the common members from both.
 */
#include "app/driver/ClientDriverHost.h"

#include "app/ApplicationQuit.h"
#include "app/ClientBindings.h"
#include "app/GameScene.h"
#include "core/controller/AppController.h"
#include "core/controller/standins/StandInCharacters.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "panels/UIInstaller.h"
#include "panels/popup/PopupMessageService.h"

namespace TuvraClient::Launcher {

void ClientDriverHost::RunFrame(float deltaSeconds) { _scene.RunFrame(deltaSeconds); }

const Platform::Scene::Scene& ClientDriverHost::World() const { return _scene.World(); }

Platform::Input::InputFeed& ClientDriverHost::Input() { return *_bindings.Feed; }

std::string ClientDriverHost::StateName() const {
    // The state machine yields a state and the States registry turns it into the name that scripts
    // compare against.
    return _bindings.States->NameOf(_bindings.Fsm->CurrentState());
}

bool ClientDriverHost::QuitRequested() const { return _bindings.Quit->Requested(); }

// Fills the common members only; Sections stays empty and Scene keeps its default of 1.
ClientSnapshot ClientDriverHost::Snapshot() const {
    ClientSnapshot snapshot;
    snapshot.State = StateName();
    snapshot.Prev = _bindings.States->NameOf(_bindings.Fsm->PrevState());
    for (const auto& [name, panel] : _bindings.NamedPanels) {
        snapshot.Panels.emplace_back(name, panel->IsShown());
    }
    for (const auto& dialog : _bindings.Panels->LiveDialogs()) {
        snapshot.Dialogs.push_back({dialog.Text, dialog.Buttons});
    }
    auto& popup = _bindings.Panels->Popup();
    snapshot.PopupStrip = {popup.IsShown(), popup.ShownText()};
    const auto position = _bindings.LocalPlayer->Position();
    snapshot.LocalPlayer = {_bindings.Controller->PlayerUid(), _bindings.LocalPlayer->Map(),
                            {position.x, position.y, position.z}};
    for (const auto& player : _bindings.NetworkPlayers->Created) {
        // Disposed players can still be in the Created list, so they are skipped here. Those still
        // waiting are kept, but reported with Active false.
        if (!player->Disposed) {
            snapshot.RemotePlayers.push_back({player->Uid(), player->Name, player->Map, !player->Waiting});
        }
    }
    snapshot.Time = _scene.World().GetClock().Time();
    return snapshot;
}

} // namespace TuvraClient::Launcher
