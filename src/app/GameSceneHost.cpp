#include "app/GameSceneHost.h"

#include "app/ApplicationQuit.h"
#include "app/driver/ClockSection.h"
#include "app/driver/LightSection.h"
#include "app/driver/WorldSection.h"
#include "characters/ILocalPlayerController.h"
#include "characters/INetworkPlayer.h"
#include "core/controller/AppController.h"
#include "core/controller/RemotePlayerRegistry.h"
#include "core/controller/WorldMap.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/fsm/PanelTable.h"
#include "panels/UIInstaller.h"
#include "panels/overlay/UIOverlay.h"
#include "panels/popup/PopupMessageService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Transform.h"

namespace TuvraClient::Launcher {
namespace {

std::optional<LightSection::Sun> SunOf(const Platform::Scene::Scene& world) {
    const Platform::Scene::Light* light = Platform::Scene::Light::Main(world);
    if (light == nullptr) {
        return std::nullopt;
    }
    return LightSection::Sun{light->Color, light->transform().EulerAngles()};
}

} // namespace

GameSceneHost::GameSceneHost(const Base::ClientServices& services)
    : _bindings(Base::AppInstaller::InstallBindings(_scene, services)) {
    _scene.Initialize();
}

GameSceneHost::~GameSceneHost() {
    _scene.Dispose();
}

const Platform::Scene::Scene& GameSceneHost::World() const {
    return _scene.World();
}

std::string GameSceneHost::StateName() const {
    return _bindings.States->NameOf(_bindings.Fsm->CurrentState());
}

bool GameSceneHost::QuitRequested() const {
    return _bindings.Quit->Requested();
}

ClientSnapshot GameSceneHost::Snapshot() const {
    ClientSnapshot snapshot;
    snapshot.Scene = 1;
    snapshot.State = StateName();
    snapshot.Prev = _bindings.States->NameOf(_bindings.Fsm->PrevState());
    for (const auto& entry : _bindings.PanelTable->Entries()) {
        snapshot.Panels.emplace_back(entry.Name, entry.Panel->IsShown());
    }
    for (const auto& dialog : _bindings.Panels->LiveDialogs()) {
        snapshot.Dialogs.push_back({dialog.Text, dialog.Buttons});
    }
    auto& popup = _bindings.Panels->Popup();
    snapshot.PopupStrip = {popup.IsShown(), popup.ShownText()};
    const auto position = _bindings.LocalPlayer->Position();
    snapshot.LocalPlayer = {_bindings.Controller->PlayerUid(),
                            _bindings.LocalPlayer->Map(),
                            {position.x, position.y, position.z}};
    for (const auto& [uid, player] : _bindings.Controller->RemotePlayers().Listed()) {
        snapshot.RemotePlayers.push_back(
            {uid, player->PlayerName(), player->CurrentMap(), !player->IsWaiting()});
    }
    snapshot.Time = World().GetClock().Time();
    if (_bindings.World != nullptr) {
        snapshot.Sections.push_back(std::make_shared<WorldSection>(_bindings.World->Describe()));
    }
    snapshot.Sections.push_back(std::make_shared<LightSection>(SunOf(World())));
    snapshot.Sections.push_back(
        std::make_shared<ClockSection>(_bindings.Panels->Resolve<UI::UIOverlay>().DateTime));
    return snapshot;
}

} // namespace TuvraClient::Launcher
