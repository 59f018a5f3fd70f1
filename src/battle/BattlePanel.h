#pragma once

#include "battle/TurnTargetSelector.h"
#include "network/responses/BattleStateResponse.h"
#include "panels/components/PanelComponent.h"
#include "platform/common/Event.h"
#include "platform/scene/Math.h"
#include "resources/RemotePicture.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class AsyncProvider;
class GameObject;
} // namespace Platform::Scene
namespace Platform::UI {
class Button;
class Image;
class RectTransform;
class RichText;
class ScrollRect;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM
namespace TuvraClient::Services {
class IGifProvider;
class IResourceProvider;
} // namespace TuvraClient::Services
namespace TuvraClient::UI {
class SpellPanel;
}

namespace TuvraClient::Battle {

class BattleController;

// One fighter's wound pictures, element i for body part i + 1.
struct PlayerBodyPartsConfig {
    std::array<Platform::UI::Image*, TurnTargetSelector::BodyPartCount> Parts{};
};

// The battle screen over the battle field: the round and its time, the player's fighter and the
// selected opponent, the battle log, the turn's hits and blocks, the tactic choice of a tactic spell,
// the ways to the bag, magic and abilities, surrender, and the result at the end.
class BattlePanel : public UI::Components::PanelComponent {
public:
    // Fighter 0 is the player's own, fighter 1 the selected opponent.
    static constexpr std::size_t FighterCount = 2;
    template <typename T> using PerFighter = std::array<T, FighterCount>;

    // Builds the panel "BattlePanel", hidden, under `parent`. Fighter i's controls are under
    // "PlayerStatsPanel{i}" by their field names, its wound pictures "BodyParts/1" .. "5". The pop-ups
    // "TurnTargetSelector" (which holds "ClosePartSelectorButton"), "TacticSelectorPanel",
    // "BlockingOverlay", "CompletePanel" and "PlayerInfoPanel" start hidden. The log labels are the
    // contents of their scroll views: "LogScrollRect/LogText", "CompletePanel/CompleteLogScrollRect/
    // CompleteLog".
    static BattlePanel& Create(Platform::Scene::GameObject& parent);

    // Where the fighters' pictures come from: a fighter picture named by a path lies under the game's
    // web site, weapon pictures under the resource server's upload folder.
    struct PictureSites {
        std::string SiteAddress;
        std::string UploadAddress;
    };

    struct Dependencies {
        BattleController& Controller;
        UI::SpellPanel& MagicPanel;
        Base::AppFSM::ApplicationFSM& ApplicationFsm;
        Base::AppFSM::IAppState& BagState;
        Base::AppFSM::IAppState& MagicState;
        Base::AppFSM::IAppState& AbilsState;
        Base::AppFSM::IAppState& GameplayState;
        Platform::Scene::AsyncProvider& AsyncProvider;
        // The pointer whose presses outside the pop-ups close them; null: they stay open.
        const Platform::Input::InputState* Input = nullptr;
        // Null providers show no pictures.
        Services::IResourceProvider* ResourceProvider = nullptr;
        Services::IGifProvider* GifProvider = nullptr;
        // The local player's uid, read whenever a state arrives (it is known only after login).
        std::function<std::string()> LocalPlayerUid;
        PictureSites Sites;
        // Its tactic and limit abilities are served like the magic panel's spells.
        UI::SpellPanel* AbilsPanel = nullptr;
    };

    // Wires the controls, the battle controller's three events and the tactic and limit spells of the
    // magic and abilities panels. Once, by the composition root.
    void Construct(const Dependencies& dependencies);

    void Update() override;
    // Grows both log labels to their text and scrolls their views to the end of the log.
    void ScrollLogsToEnd();

    Platform::Scene::GameObject* BlockingOverlay = nullptr;
    Platform::Scene::GameObject* CompletePanel = nullptr;
    Platform::UI::RichText* CompleteLog = nullptr;
    Platform::UI::Button* CompletePanelCloseButton = nullptr;
    Platform::UI::RichText* CompleteMessage = nullptr;
    Platform::UI::ScrollRect* LogScrollRect = nullptr;
    Platform::UI::ScrollRect* CompleteLogScrollRect = nullptr;
    Platform::UI::RichText* LogText = nullptr;
    Platform::UI::RichText* RoundInfo = nullptr;
    Platform::UI::Button* PartSelectorButton = nullptr;
    Platform::UI::Button* ClosePartSelectorButton = nullptr;
    Platform::UI::Button* AcceptTurnButton = nullptr;
    Platform::UI::Button* BagButton = nullptr;
    Platform::UI::Button* MagicButton = nullptr;
    Platform::UI::Button* AbilsButton = nullptr;
    Platform::UI::Button* CapitulateButton = nullptr;
    ::TuvraClient::Battle::TurnTargetSelector* TurnTargetSelector = nullptr;
    Platform::UI::RectTransform* TacticSelectorPanel = nullptr;
    Platform::UI::Button* TacticStandardButton = nullptr;
    Platform::UI::Button* TacticDefenceButton = nullptr;
    Platform::UI::Button* TacticAttackButton = nullptr;
    Platform::UI::Button* TacticAgressiveButton = nullptr;

    PerFighter<Platform::Scene::GameObject*> PlayerStatsPanel{};
    PerFighter<Platform::UI::Image*> Picture{};
    PerFighter<Platform::UI::Image*> LHandPic{};
    PerFighter<Platform::UI::Image*> RHandPic{};
    PerFighter<Platform::UI::RichText*> Username{};
    PerFighter<Platform::UI::Image*> Health{};
    PerFighter<Platform::UI::Image*> Mana{};
    PerFighter<Platform::UI::RichText*> HealthLabel{};
    PerFighter<Platform::UI::RichText*> ManaLabel{};
    PerFighter<PlayerBodyPartsConfig> BodyParts{};
    PerFighter<Platform::UI::Button*> PlayerInfoButton{};
    Platform::UI::Button* PlayerInfoPanel = nullptr;
    Platform::UI::RichText* PlayerInfoText = nullptr;
    // The colour of a body part by its wound state; states past the end take the last colour.
    std::vector<Platform::Scene::Color> InjStateColors;

    // The round and the seconds left in it, as counted down here.
    int CurrentRound() const { return _currentRound; }
    int RoundTime() const { return _roundTime; }
    const std::string& PlayerInfo(std::size_t slot) const { return _playerInfo.at(slot); }

    std::string TypeName() const override { return "BattlePanel"; }

private:
    using BattleState = Network::Responses::BattleStateResponse;
    using Fighter = Network::Responses::Player;

    void WireButtons();
    void WireTactics();
    void WireSpells(UI::SpellPanel& panel);
    void OnUpdateState(const BattleState& state);
    void ShowResult(const BattleState& state, const std::string& localUid);
    void ShowLog(const BattleState& state);
    void UpdateStats(std::size_t slot, const Fighter& player);
    void ShowPictures(std::size_t slot, const Fighter& player);
    void ColorBodyParts(std::size_t slot, const std::vector<int>& injuries);
    void ShowPlayerInfo(std::size_t slot);
    void HidePopupsPressedOutside();
    void RefreshRoundInfo();
    std::string LocalUid() const;

    std::optional<Dependencies> _dependencies;
    std::optional<Services::RemotePicture> _pictures;
    std::function<void(int)> _selectTactic;
    PerFighter<std::string> _playerInfo{};
    int _currentRound = 0;
    int _roundTime = 0;
    double _roundInfoUpdateTime = 0.0;
    Platform::Event<const BattleState&>::Subscription _states;
    Platform::Event<bool>::Subscription _turns;
    Platform::Event<const Fighter&>::Subscription _selections;
    std::vector<Platform::Event<std::function<void(int)>>::Subscription> _tactics;
    std::vector<Platform::Event<bool, bool>::Subscription> _limits;
};

} // namespace TuvraClient::Battle
