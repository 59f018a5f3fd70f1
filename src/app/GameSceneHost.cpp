/*
 * Owns a running game scene and reports on it. The constructor composes and initializes the
 * scene's objects, the destructor disposes of them, and the methods in between read them through
 * the bindings the installer returned. Snapshot copies the state, panels, dialogs and players into
 * one value, then appends sections with more detail, partly through the Add methods. The helpers
 * at the top turn live players and the main light into the data those sections take. Resolving a
 * panel can make it, so the battle field views, of which one may not be in use, are first checked
 * with IsMade.
 */
#include "app/GameSceneHost.h"

#include "app/ApplicationQuit.h"
#include "app/SceneDirector.h"
#include "app/driver/BagSection.h"
#include "app/driver/BattleSection.h"
#include "app/driver/ChatSection.h"
#include "app/driver/ClockSection.h"
#include "app/driver/ContainerSection.h"
#include "app/driver/LightSection.h"
#include "app/driver/MagicSection.h"
#include "app/driver/MapPanelSection.h"
#include "app/driver/PlayersSection.h"
#include "app/driver/QuestSection.h"
#include "app/driver/WorldFieldSection.h"
#include "app/driver/WorldSection.h"
#include "battle/BattlePanel.h"
#include "battle/UIBattleVisualizer.h"
#include "battle/world/WorldSpaceBattleVisualizer.h"
#include "characters/CharacterLabel.h"
#include "characters/ILocalPlayerController.h"
#include "characters/INetworkPlayer.h"
#include "characters/NetworkPlayerController.h"
#include "core/controller/AppController.h"
#include "core/controller/RemotePlayerRegistry.h"
#include "core/controller/WorldMap.h"
#include "core/fsm/AppStates.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/fsm/PanelTable.h"
#include "panels/UIInstaller.h"
#include "panels/bag/BagPanel.h"
#include "panels/chat/ChatPanel.h"
#include "panels/container/ContainerPanel.h"
#include "panels/container/QuestPanel.h"
#include "panels/magic/AbilsPanel.h"
#include "panels/magic/MagicPanel.h"
#include "panels/map/MapPanel.h"
#include "panels/overlay/CraftProgressPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "panels/popup/PopupMessageService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::Launcher {
namespace {

// The target is a reference to an array of exactly three floats, so an array of another size does
// not compile.
void CopyPosition(const Platform::Scene::Vector3& from, float (&to)[3]) {
    to[0] = from.x;
    to[1] = from.y;
    to[2] = from.z;
}

PlayersSection::Local LocalPlayerOf(const Gameplay::ILocalPlayerController& player, const std::string& uid) {
    PlayersSection::Local local;
    local.Uid = uid;
    local.Map = player.Map();
    CopyPosition(player.Position(), local.Position);
    // Only the turn about the y axis is kept as the heading; any tilt in the rotation is dropped.
    local.Heading = Platform::Scene::ToEuler(player.Rotation()).y;
    local.Action = static_cast<int>(player.CurrentAction());
    const Gameplay::CharController* character = player.CharacterController();
    // A local player without a character counts as not running.
    local.Run = character != nullptr && character->Run();
    local.Crafting = player.IsCrafting();
    return local;
}

// Players made without a character (the test doubles) have no place or action to tell.
PlayersSection::Remote RemotePlayerOf(const Gameplay::INetworkPlayer& player) {
    PlayersSection::Remote remote{.Uid = player.Uid(),
                                  .Name = player.PlayerName(),
                                  .Map = player.CurrentMap(),
                                  .Shown = player.Active()};
    // The cast gives null for any other kind of INetworkPlayer. Such a player, like a controller
    // without a character, keeps the section's default position, action and label.
    const auto* controller = dynamic_cast<const Gameplay::NetworkPlayerController*>(&player);
    if (const Gameplay::CharController* character =
            controller != nullptr ? controller->Character() : nullptr) {
        CopyPosition(character->transform().Position(), remote.Position);
        remote.Action = static_cast<int>(character->CurrentAction());
        if (const Gameplay::CharacterLabel* label = character->Label()) {
            remote.Label = label->Text();
        }
    }
    return remote;
}

// Gives nothing when the world has no main light, which keeps a missing sun apart from a black
// one.
std::optional<LightSection::Sun> SunOf(const Platform::Scene::Scene& world) {
    const Platform::Scene::Light* light = Platform::Scene::Light::Main(world);
    if (light == nullptr) {
        return std::nullopt;
    }
    return LightSection::Sun{light->Color, light->transform().EulerAngles()};
}

} // namespace

// InstallBindings fills the scene and returns pointers into it, so _scene must be declared before
// _bindings in the class: members are constructed in the order of declaration. Initialize comes
// last because it runs over the objects that composition has registered.
GameSceneHost::GameSceneHost(const Base::ClientServices& services)
    : _bindings(Base::AppInstaller::InstallBindings(_scene, services)) {
    _scene.Initialize();
}

// Tears the scene down while both members still exist. The scene's own destructor calls Dispose
// again, which then returns at once.
GameSceneHost::~GameSceneHost() {
    _scene.Dispose();
}

const Platform::Scene::Scene& GameSceneHost::World() const {
    return _scene.World();
}

std::string GameSceneHost::StateName() const {
    return _bindings.States->NameOf(_bindings.Fsm->CurrentState());
}

// The flag is only read here, so asking again gives the same answer for as long as it stays set.
std::optional<int> GameSceneHost::RequestedScene() const {
    if (_bindings.SceneReloadRequested) {
        return SceneDirector::GameSceneIndex;
    }
    return std::nullopt;
}

bool GameSceneHost::QuitRequested() const {
    return _bindings.Quit->Requested();
}

// Of the bindings used for a snapshot, only World and Battle are checked for null. The others are
// dereferenced directly, so the installer must have set them before the first call.
ClientSnapshot GameSceneHost::Snapshot() const {
    ClientSnapshot snapshot;
    snapshot.Scene = 1;
    snapshot.State = StateName();
    snapshot.Prev = _bindings.States->NameOf(_bindings.Fsm->PrevState());
    // The entries follow the order of the state table, and hidden panels are listed too, with
    // false beside their name.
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
        // The last value is the opposite of IsWaiting: a player still waiting is listed with false
        // rather than left out.
        snapshot.RemotePlayers.push_back(
            {uid, player->PlayerName(), player->CurrentMap(), !player->IsWaiting()});
    }
    snapshot.Time = World().GetClock().Time();
    AddPlayerSections(snapshot);
    AddBattleSection(snapshot);
    AddPanelSections(snapshot);
    if (_bindings.World != nullptr) {
        snapshot.Sections.push_back(std::make_shared<WorldSection>(_bindings.World->Describe()));
    }
    // Resolve would make the field if nothing had yet, so IsMade comes first and taking a snapshot
    // does not create a battle view.
    if (_bindings.Panels->IsMade<WorldSpaceBattle::WorldSpaceBattleVisualizer>()) {
        snapshot.Sections.push_back(std::make_shared<WorldFieldSection>(WorldFieldSection::Of(
            _bindings.Panels->Resolve<WorldSpaceBattle::WorldSpaceBattleVisualizer>())));
    }
    // Added even when there is no main light; the section then holds an empty optional.
    snapshot.Sections.push_back(std::make_shared<LightSection>(SunOf(World())));
    snapshot.Sections.push_back(
        std::make_shared<ClockSection>(_bindings.Panels->Resolve<UI::UIOverlay>().DateTime));
    return snapshot;
}

void GameSceneHost::AddPlayerSections(ClientSnapshot& snapshot) const {
    std::vector<PlayersSection::Remote> remotes;
    // The same players as in snapshot.RemotePlayers, but with the position, action and label read
    // from their characters.
    for (const auto& [uid, player] : _bindings.Controller->RemotePlayers().Listed()) {
        remotes.push_back(RemotePlayerOf(*player));
    }
    snapshot.Sections.push_back(std::make_shared<PlayersSection>(
        LocalPlayerOf(*_bindings.LocalPlayer, _bindings.Controller->PlayerUid()), std::move(remotes)));
    UI::UIInstaller& panels = *_bindings.Panels;
    const auto& overlay = panels.Resolve<UI::UIOverlay>();
    // A missing coordinates label is reported as empty text. The two flags tell whether the scan
    // and craft panels are up, whatever state the application is in.
    snapshot.Sections.push_back(std::make_shared<OverlaySection>(OverlaySection::Summary{
        .Coordinates = overlay.BuildNumberLabel != nullptr ? overlay.BuildNumberLabel->Text() : "",
        .ScanPanel = panels.Resolve<UI::ProgressVisualizerPanel>().IsShown(),
        .CraftPanel = panels.Resolve<UI::CraftProgressPanel>().IsShown()}));
}

// The bag, chat, magic and abilities panels only while they show; the chest, quest and map panels always.
void GameSceneHost::AddPanelSections(ClientSnapshot& snapshot) const {
    UI::UIInstaller& panels = *_bindings.Panels;
    if (const auto& bag = panels.Resolve<UI::BagPanel>(); bag.IsShown()) {
        snapshot.Sections.push_back(std::make_shared<BagSection>(BagSection::Describe(bag)));
    }
    if (const auto& chat = panels.Resolve<UI::ChatPanel>(); chat.IsShown()) {
        snapshot.Sections.push_back(std::make_shared<ChatSection>(ChatSection::Describe(chat)));
    }
    const auto& magic = panels.Resolve<UI::MagicPanel>();
    if (magic.IsShown()) {
        // Magic and abilities share one section type; the names passed in tell the two apart.
        snapshot.Sections.push_back(
            std::make_shared<MagicSection>(MagicSection::Of("magic", "MagicPanel", magic)));
    }
    const auto& abils = panels.Resolve<UI::AbilsPanel>();
    if (abils.IsShown()) {
        snapshot.Sections.push_back(
            std::make_shared<MagicSection>(MagicSection::Of("abilities", "AbilsPanel", abils)));
    }
    snapshot.Sections.push_back(
        std::make_shared<ContainerSection>(ContainerSection::Of(panels.Resolve<UI::ContainerPanel>())));
    snapshot.Sections.push_back(
        std::make_shared<QuestSection>(QuestSection::Of(panels.Resolve<UI::QuestPanel>())));
    snapshot.Sections.push_back(
        std::make_shared<MapPanelSection>(MapPanelSection::Of(panels.Resolve<UI::MapPanel>())));
}

// Only while the battle screen shows.
void GameSceneHost::AddBattleSection(ClientSnapshot& snapshot) const {
    // Both a battle and a visible battle panel are needed. Chat, magic and abilities leave the
    // battle panel up in the state table, so opening one of them from a battle does not drop this
    // section.
    const auto& panel = _bindings.Panels->Resolve<Battle::BattlePanel>();
    if (_bindings.Battle == nullptr || !panel.IsShown()) {
        return;
    }
    // The flat field is made only when it is the battle view.
    const Battle::UIBattleVisualizer* field = _bindings.Panels->IsMade<Battle::UIBattleVisualizer>()
                                                  ? &_bindings.Panels->Resolve<Battle::UIBattleVisualizer>()
                                                  : nullptr;
    // The field is passed as a pointer because it is null when the flat view was never made, as
    // when the battle is shown in the world; the panel and the battle are known to exist by now.
    snapshot.Sections.push_back(
        std::make_shared<BattleSection>(BattleSection::Describe(panel, *_bindings.Battle, field)));
}

} // namespace TuvraClient::Launcher
