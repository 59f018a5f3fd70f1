#pragma once

#include "battle/TurnData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Rect.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Toggle;
}

namespace TuvraClient::Battle {

// The body-part selector of the battle panel: for each hand, the parts to hit and the parts to block,
// element i standing for body part i + 1. The hits of both hands share one list and the blocks another,
// oldest first, and every rule that switches a box off goes through the same handlers, so the lists
// always mirror the boxes. Normal limits allow one hit with up to two blocks, two hits without blocks,
// or up to four blocks without hits; a spell may lift the hit limit (up to four hits), the block limit
// (blocks beside two hits) or both.
class TurnTargetSelector : public Platform::Scene::Component {
public:
    static constexpr std::size_t BodyPartCount = TurnData::BodyPartCount;
    using PartToggles = std::array<Platform::UI::Toggle*, BodyPartCount>;

    // Builds the selector "TurnTargetSelector", hidden, under `parent`: the columns "LeftHandTargets",
    // "RightHandTargets", "LeftHandBlock" and "RightHandBlock", each holding the toggles "1" .. "5".
    static TurnTargetSelector& Create(Platform::Scene::GameObject& parent, Platform::Scene::Vector2 center);

    PartToggles LeftHandTargets{};
    PartToggles RightHandTargets{};
    PartToggles LeftHandBlock{};
    PartToggles RightHandBlock{};

    void Show(bool shown);
    bool IsShown() const;

    void SetLimits(bool disableHitLimit, bool disableBlockLimit);
    // Unchecks every box and restores both limits.
    void Clear();
    TurnData GetTurnData() const;

    // The selector's rectangle in canvas units, as it was when it first became active; empty before.
    const Platform::UI::Rect& ScreenRect() const { return _rect; }
    bool HitLimitLifted() const { return _disableHitLimit; }
    bool BlockLimitLifted() const { return _disableBlockLimit; }

    void OnEnable() override;

    std::string TypeName() const override { return "TurnTargetSelector"; }

private:
    using ToggleList = std::vector<Platform::UI::Toggle*>;

    void Wire();
    void Subscribe(const PartToggles& toggles, bool hit);
    void OnHitChanged(Platform::UI::Toggle& toggle, bool on);
    void OnBlockChanged(Platform::UI::Toggle& toggle, bool on);
    void EnforceHitLimits();
    void EnforceBlockLimits();

    ToggleList _selectedHits;
    ToggleList _selectedBlocks;
    Platform::UI::Rect _rect;
    bool _wired = false;
    bool _disableHitLimit = false;
    bool _disableBlockLimit = false;
};

} // namespace TuvraClient::Battle
