/*
 * Builds a hidden panel of four toggle columns, hits of the left and right hand and then blocks of
 * each, and keeps the ticked boxes within the turn's limits. The first activation subscribes to
 * the toggles, and from then on two lists hold the ticked hits and blocks in ticking order.
 * Ticking a box appends it and then enforces the limits of its own kind, which may untick other
 * boxes; those unticks come back through the same handlers and shrink the lists. A turn is read
 * from the boxes themselves, not from the lists.
 */
#include "battle/TurnTargetSelector.h"

#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <array>

namespace TuvraClient::Battle {
namespace {

using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using TuvraClient::UI::Components::PanelWidgets;
using TuvraClient::UI::Components::WidgetBuilder;

constexpr Vector2 SelectorSize{1000.0f, 640.0f};
constexpr Vector2 ColumnSize{220.0f, 480.0f};
constexpr Vector2 ToggleSize{200.0f, 60.0f};
constexpr float ColumnStep = 250.0f;
constexpr float RowStep = 80.0f;
// Body parts 1 .. 5.
constexpr std::array<const char*, TurnTargetSelector::BodyPartCount> PartNames{"Голова", "Грудь", "Живот",
                                                                               "Пояс", "Ноги"};

// A captioned column of the five part toggles, part 1 at the top.
TurnTargetSelector::PartToggles BuildColumn(GameObject& selector, std::string name, std::string caption,
                                            int column) {
    // Centres the four columns around zero: columns 0 to 3 land at x = -375, -125, 125 and 375.
    const float x = (static_cast<float>(column) - 1.5f) * ColumnStep;
    GameObject& area = WidgetBuilder::Rect(selector, std::move(name), {x, 30.0f}, ColumnSize);
    PanelWidgets::Text(area, "Caption", std::move(caption), {0.0f, 210.0f}, {ColumnSize.x, 50.0f});
    TurnTargetSelector::PartToggles toggles{};
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        const std::string part = std::to_string(i + 1);
        // The rows go down from 130 to 50, -30, -110 and -190, which leaves 20 units between
        // toggles 60 high.
        const float y = 130.0f - static_cast<float>(i) * RowStep;
        toggles[i] = &WidgetBuilder::Toggle(area, part, PartNames[i], {0.0f, y}, ToggleSize);
    }
    return toggles;
}

TurnData::Parts CheckedParts(const TurnTargetSelector::PartToggles& toggles) {
    TurnData::Parts parts{};
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        parts[i] = toggles[i] != nullptr && toggles[i]->IsOn();
    }
    return parts;
}

// Switches off every box of a copy of `list`: each switch removes its box from the list itself.
void SwitchOff(std::vector<Platform::UI::Toggle*> boxes) {
    for (Platform::UI::Toggle* box : boxes) {
        box->SetIsOn(false);
    }
}

} // namespace

TurnTargetSelector& TurnTargetSelector::Create(GameObject& parent, Vector2 center) {
    GameObject& root = PanelWidgets::Box(parent, "TurnTargetSelector", center, SelectorSize);
    // Hidden before the component is added, so that OnEnable waits for the first Show(true). Run
    // any earlier, Wire would skip the still null toggles and set _wired, and no later activation
    // would subscribe to them.
    root.SetActive(false);
    auto& selector = root.AddComponent<TurnTargetSelector>();
    selector.LeftHandTargets = BuildColumn(root, "LeftHandTargets", "Удар левой", 0);
    selector.RightHandTargets = BuildColumn(root, "RightHandTargets", "Удар правой", 1);
    selector.LeftHandBlock = BuildColumn(root, "LeftHandBlock", "Блок левой", 2);
    selector.RightHandBlock = BuildColumn(root, "RightHandBlock", "Блок правой", 3);
    return selector;
}

void TurnTargetSelector::Show(bool shown) {
    gameObject().SetActive(shown);
}

bool TurnTargetSelector::IsShown() const {
    return gameObject().ActiveSelf();
}

// Only stores the flags: boxes already ticked meet the new limits when the next box is ticked.
void TurnTargetSelector::SetLimits(bool disableHitLimit, bool disableBlockLimit) {
    _disableHitLimit = disableHitLimit;
    _disableBlockLimit = disableBlockLimit;
}

void TurnTargetSelector::Clear() {
    // The lists are emptied by hand because the silent switching below does not reach the
    // handlers.
    _selectedHits.clear();
    _selectedBlocks.clear();
    for (const PartToggles* toggles :
         {&LeftHandTargets, &RightHandTargets, &LeftHandBlock, &RightHandBlock}) {
        for (Platform::UI::Toggle* toggle : *toggles) {
            if (toggle != nullptr) {
                toggle->SetIsOnWithoutNotify(false);
            }
        }
    }
    SetLimits(false, false);
}

TurnData TurnTargetSelector::GetTurnData() const {
    // The order must match the fields of TurnData; all four share one type, so a swapped pair
    // would still compile.
    return {CheckedParts(LeftHandTargets), CheckedParts(RightHandTargets), CheckedParts(LeftHandBlock),
            CheckedParts(RightHandBlock)};
}

void TurnTargetSelector::OnEnable() {
    if (!_wired) {
        Wire();
    }
}

void TurnTargetSelector::Wire() {
    _wired = true;
    if (const auto* rect = Platform::UI::RectTransform::Of(gameObject())) {
        _rect = rect->Rect();
    }
    Subscribe(LeftHandTargets, true);
    Subscribe(RightHandTargets, true);
    Subscribe(LeftHandBlock, false);
    Subscribe(RightHandBlock, false);
}

// The toggles live as long as the selector (they are its children), so the handlers need no guard.
void TurnTargetSelector::Subscribe(const PartToggles& toggles, bool hit) {
    for (Platform::UI::Toggle* toggle : toggles) {
        if (toggle == nullptr) {
            continue;
        }
        toggle->OnValueChanged.Subscribe([this, toggle, hit](bool on) {
            if (hit) {
                OnHitChanged(*toggle, on);
            } else {
                OnBlockChanged(*toggle, on);
            }
        });
    }
}

void TurnTargetSelector::OnHitChanged(Platform::UI::Toggle& toggle, bool on) {
    if (!on) {
        // Unticking can only loosen the limits, so nothing is enforced here and SwitchOff cannot
        // start another round of enforcement.
        std::erase(_selectedHits, &toggle);
        return;
    }
    _selectedHits.push_back(&toggle);
    EnforceHitLimits();
}

void TurnTargetSelector::OnBlockChanged(Platform::UI::Toggle& toggle, bool on) {
    if (!on) {
        std::erase(_selectedBlocks, &toggle);
        return;
    }
    _selectedBlocks.push_back(&toggle);
    EnforceBlockLimits();
}

void TurnTargetSelector::EnforceHitLimits() {
    const std::size_t hits = _selectedHits.size();
    const std::size_t blocks = _selectedBlocks.size();
    // The new hit is already counted. Normally a second hit drops all blocks, as does a single hit
    // joining three blocks; with the limit lifted, blocks go only when at least four hits meet at
    // least two blocks.
    const bool dropBlocks = _disableHitLimit ? hits >= 4 && blocks >= 2 : hits >= 2 || blocks >= 3;
    if (dropBlocks) {
        SwitchOff(_selectedBlocks);
    }
    const std::size_t maxHits = _disableHitLimit ? 4 : 2;
    // The oldest hit gives way: with A and B ticked, ticking C makes three, so A is switched off
    // and B and C stay.
    if (_selectedHits.size() > maxHits) {
        SwitchOff({_selectedHits.front()});
    }
}

void TurnTargetSelector::EnforceBlockLimits() {
    const std::size_t hits = _selectedHits.size();
    const std::size_t blocks = _selectedBlocks.size();
    // Normally a third block drops the hits, and so does one block added to two hits. With the
    // limit lifted, two hits survive three blocks and go with the fourth.
    const bool dropHits = _disableBlockLimit ? blocks >= 4 && hits >= 2 : blocks >= 3 || hits >= 2;
    if (dropHits) {
        SwitchOff(_selectedHits);
    }
    // A fifth block pushes out the oldest, so four remain under either limit.
    if (_selectedBlocks.size() >= 5) {
        SwitchOff({_selectedBlocks.front()});
    }
}

} // namespace TuvraClient::Battle
