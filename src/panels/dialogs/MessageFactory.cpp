/*
 * Builds dialog objects in code and hands them to MessagePanel to be filled. Create keeps a fixed
 * order: BuildDialog makes the window, label and button row and gives the panel its MakeButton
 * function, WidenForButtons fits the window to the button count, and the panel's Init calls
 * MakeButton for the configs, which leads back to BuildButton. The factory holds weak references,
 * so it does not keep dialogs alive, and LivePanels drops the dead ones when asked.
 */
#include "panels/dialogs/MessageFactory.h"

#include "panels/components/GridLayout.h"
#include "panels/components/WidgetBuilder.h"
#include "panels/dialogs/MessageDialogButton.h"
#include "panels/dialogs/MessagePanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

#include <algorithm>

namespace TuvraClient::UI::MessageDialog {

using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

MessageFactory::MessageFactory(GameObject& layer) : MessageFactory(layer, Settings{}) {}

MessageFactory::MessageFactory(GameObject& layer, Settings settings) : _layer(layer), _settings(settings) {}

MessagePanel& MessageFactory::Create(const std::string& text,
                                     const std::optional<std::vector<MessageButtonConfig>>& buttons) {
    MessagePanel& panel = BuildDialog();
    if (buttons) {
        // Done before Init, which ends by applying the button layout framed by the window, so the
        // window must have its final width by then.
        WidenForButtons(panel, buttons->size());
    }
    panel.Init(text, buttons);
    _dialogs.push_back(Platform::Scene::MakeWeak(panel));
    return panel;
}

MessagePanel& MessageFactory::BuildDialog() {
    GameObject& blocker = WidgetBuilder::Stretched(_layer, "Dialog");
    blocker.AddComponent<Platform::UI::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.5f});

    GameObject& window = WidgetBuilder::Rect(blocker, "Window", Vector2(0.0f), _settings.WindowSize);
    window.AddComponent<Platform::UI::Image>().SetColor({0.12f, 0.13f, 0.17f, 1.0f});
    // Window and label are siblings of the buttons under the blocker; LayoutIgnore keeps the grid
    // from placing them as cells.
    window.AddComponent<Components::LayoutIgnore>();

    // The text fills the window above the button row.
    const float buttonBand = _settings.ButtonSize.y + 2.0f * _settings.ButtonSpacing;
    // With the default settings the band is 80 + 2 * 30 = 140 high, so the label is 840 by 280 and
    // sits 70 above the centre, ending where the band begins.
    GameObject& labelObject =
        WidgetBuilder::Rect(blocker, "Label", {0.0f, buttonBand * 0.5f},
                            {_settings.WindowSize.x - 60.0f, _settings.WindowSize.y - buttonBand});
    labelObject.AddComponent<Components::LayoutIgnore>();
    auto& label = labelObject.AddComponent<Platform::UI::RichText>();
    label.SetFontSize(_settings.FontSize);
    // A question reads best in the middle of its window, away from the edges.
    label.SetAlignment(Platform::UI::HorizontalAlignment::Center, Platform::UI::VerticalAlignment::Middle);

    // The buttons line up at the bottom of the window, which is centred in the stretched dialog, however
    // large the screen the dialog stretches over is now or becomes.
    auto& row = blocker.AddComponent<Components::GridLayout>();
    row.Columns = 0;
    row.CellSize = _settings.ButtonSize;
    row.Spacing = {_settings.ButtonSpacing, 0.0f};
    row.Anchor = Components::GridLayout::Edge::Bottom;
    row.Frame = RectTransform::Of(window);
    row.EdgePadding = _settings.ButtonSpacing;

    auto& panel = blocker.AddComponent<MessagePanel>();
    panel.Label = &label;
    panel.ButtonsContent = RectTransform::Of(blocker);
    // The function captures the factory, which must therefore outlive any use of MakeButton by the
    // panel.
    panel.MakeButton = [this](GameObject& parent) -> MessageDialogButton& { return BuildButton(parent); };
    return panel;
}

// A row of buttons wider than the window widens it (and its text), so no button stands over its edge.
void MessageFactory::WidenForButtons(MessagePanel& panel, std::size_t count) const {
    // Counts a gap at both ends of the row as well as between buttons. By default three buttons
    // need 3 * 240 + 4 * 30 = 840 and fit into 900; four need 1110, so window and label each grow
    // by 210.
    const float buttons = static_cast<float>(count);
    const float row = buttons * _settings.ButtonSize.x + (buttons + 1.0f) * _settings.ButtonSpacing;
    if (row <= _settings.WindowSize.x) {
        return;
    }
    const float extra = row - _settings.WindowSize.x;
    for (const char* name : {"Window", "Label"}) {
        if (auto* child = panel.gameObject().transform().Find(name)) {
            RectTransform* rect = RectTransform::Of(child->gameObject());
            rect->SetWidth(rect->Size().x + extra);
        }
    }
}

MessageDialogButton& MessageFactory::BuildButton(GameObject& parent) const {
    Platform::UI::Button& button =
        WidgetBuilder::Button(parent, "Button", "", Vector2(0.0f), _settings.ButtonSize);
    GameObject& object = button.gameObject();
    auto& dialogButton = object.AddComponent<MessageDialogButton>();
    // Relies on WidgetBuilder::Button making a child named "Label"; MessageDialogButton::Init
    // later writes the caption to it.
    dialogButton.Label =
        object.transform().Find("Label")->gameObject().GetComponent<Platform::UI::RichText>();
    return dialogButton;
}

std::vector<MessagePanel*> MessageFactory::LivePanels() {
    // A dialog disposed in this frame may still be reachable, so IsDestroyed is asked too, after
    // the null check. What stays is not null, and erase_if keeps the order of creation.
    std::erase_if(_dialogs,
                  [](const auto& dialog) { return dialog.Get() == nullptr || dialog->IsDestroyed(); });
    std::vector<MessagePanel*> panels;
    for (const auto& dialog : _dialogs) {
        panels.push_back(dialog.Get());
    }
    return panels;
}

std::vector<MessageFactory::DialogSummary> MessageFactory::LiveDialogs() {
    std::vector<DialogSummary> summaries;
    for (MessagePanel* panel : LivePanels()) {
        summaries.push_back({panel->Text(), panel->ButtonCaptions()});
    }
    return summaries;
}

} // namespace TuvraClient::UI::MessageDialog
