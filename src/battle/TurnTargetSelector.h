#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <array>
#include <cstddef>
#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Toggle;
}

namespace TuvraClient::Battle {

// The body-part selector of the battle panel: for each hand, the parts to hit and the parts to block,
// element i standing for body part i + 1.
class TurnTargetSelector : public Platform::Scene::Component {
public:
    static constexpr std::size_t BodyPartCount = 5;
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

    std::string TypeName() const override { return "TurnTargetSelector"; }
};

} // namespace TuvraClient::Battle
