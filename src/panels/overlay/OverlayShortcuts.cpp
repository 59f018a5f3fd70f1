#include "panels/overlay/OverlayShortcuts.h"

#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI {

using Platform::Scene::Vector2;

namespace {

// The interface's accent (the colour of marks and the slider's knob) with dark text on it: it reads on
// the buttons' dark faces and on the pictures of the world behind them.
constexpr Platform::Scene::Color HintPlate{0.85f, 0.58f, 0.16f, 1.0f};
constexpr Platform::Scene::Color HintText{0.08f, 0.09f, 0.12f, 1.0f};

} // namespace

void OverlayShortcuts::Add(Shortcut shortcut) {
    if (shortcut.Button != nullptr) {
        AddHint(shortcut.Button->gameObject(), shortcut.KeyName);
    }
    _shortcuts.push_back(std::move(shortcut));
}

void OverlayShortcuts::Fire(const Platform::Input::InputState& input) const {
    for (const Shortcut& shortcut : _shortcuts) {
        if (shortcut.Button != nullptr && input.KeyWentDown(shortcut.Key)) {
            shortcut.Button->Press();
        }
    }
}

// Each entry is held together by no-break spaces, so a wrapped list breaks only between entries.
std::string OverlayShortcuts::Summary() const {
    constexpr std::string_view NoBreakSpace = "\u00A0";
    std::string summary;
    for (const Shortcut& shortcut : _shortcuts) {
        if (!summary.empty()) {
            summary += "    ";
        }
        std::string entry = shortcut.KeyName + ": " + shortcut.Action;
        for (std::size_t space = entry.find(' '); space != std::string::npos;
             space = entry.find(' ', space)) {
            entry.replace(space, 1, NoBreakSpace);
        }
        summary += entry;
    }
    return summary;
}

// An accent plate with the key in dark text, just inside the button's top left corner; presses on it
// still reach the button.
void OverlayShortcuts::AddHint(Platform::Scene::GameObject& button, const std::string& keyName) {
    const Vector2 half = Platform::UI::RectTransform::Of(button)->Size() * 0.5f;
    const float width = keyName.size() > 1 ? HintSize * 3.0f : HintSize;
    const Vector2 center{-half.x + width * 0.5f + 4.0f, half.y - HintSize * 0.5f - 4.0f};
    Platform::Scene::GameObject& plate =
        Components::WidgetBuilder::Rect(button, "KeyHint", center, {width, HintSize});
    Components::WidgetBuilder::Background(plate, HintPlate).SetRaycastTarget(false);
    Platform::UI::RichText& label = Components::WidgetBuilder::Label(plate, "Label", keyName, 22.0f);
    label.SetColor(HintText);
    label.SetAlignment(Platform::UI::HorizontalAlignment::Center, Platform::UI::VerticalAlignment::Middle);
}

} // namespace TuvraClient::UI
