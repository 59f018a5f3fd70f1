#pragma once

#include "battle/TurnTargetSelector.h"
#include "panels/components/PanelComponent.h"

#include <array>
#include <cstddef>
#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class Image;
class RectTransform;
class RichText;
class ScrollRect;
} // namespace Platform::UI

namespace TuvraClient::Battle {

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

    std::string TypeName() const override { return "BattlePanel"; }
};

} // namespace TuvraClient::Battle
