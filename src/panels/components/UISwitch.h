#pragma once

#include "platform/common/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Picture.h"

#include <string>

namespace Platform::UI {
class Button;
class Image;
} // namespace Platform::UI

namespace TuvraClient::UI::Components {

// A two-state icon button (walk/run): each press flips the state and swaps TargetImage's picture.
// Goes on an object with a Button. It starts off; until the first toggle it shows whatever picture the
// image already has. Disabled, it ignores presses and is tinted red.
class UISwitch : public Platform::Scene::Component {
public:
    static constexpr Platform::Scene::Color DisabledTint{1.0f, 0.0f, 0.0f, 1.0f};

    // The image and icons are fixed at creation, when the image's tint is taken as the normal one.
    UISwitch(Platform::UI::Image* targetImage, Platform::UI::Picture trueStateIcon,
             Platform::UI::Picture falseStateIcon);

    Platform::Event<bool> StateChanged;

    bool State() const { return _state; }
    // Flips the state as a press does.
    void ChangeState();
    // Turns presses on or off (this is the switch's interaction, not the component's enabled flag).
    // The state and the icon stay.
    void SetEnabled(bool enabled);

    std::string TypeName() const override { return "UISwitch"; }

protected:
    void Awake() override;

private:
    Platform::UI::Button* OwnButton() const;

    Platform::UI::Image* _targetImage;
    Platform::UI::Picture _trueStateIcon;
    Platform::UI::Picture _falseStateIcon;
    Platform::Scene::Color _normalColor{1.0f};
    bool _state = false;
};

} // namespace TuvraClient::UI::Components
