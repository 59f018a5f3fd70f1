#include "panels/dialogs/MessagePanel.h"

#include "panels/components/GridLayout.h"
#include "panels/dialogs/MessageDialogButton.h"
#include "panels/dialogs/MessageFactory.h"
#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI::MessageDialog {
namespace {

// What the owner of a dialog holds: closing works as long as the dialog is there and is a no-op after.
class MessagePanelHandle final : public IMessageDialog {
public:
    explicit MessagePanelHandle(MessagePanel& panel) : _panel(Platform::Scene::MakeWeak(panel)) {}

    void Dispose() override {
        if (MessagePanel* panel = _panel.Get()) {
            panel->Dispose();
        }
    }

private:
    Platform::Scene::WeakRef<MessagePanel> _panel;
};

} // namespace

std::shared_ptr<IMessageDialog> MessagePanel::Factory::Create(const std::string& text,
                                                              std::vector<MessageButtonConfig> buttons) {
    return std::make_shared<MessagePanelHandle>(CreatePanel(text, std::move(buttons)));
}

MessagePanel&
MessagePanel::Factory::CreatePanel(const std::string& text,
                                   const std::optional<std::vector<MessageButtonConfig>>& buttons) {
    return _maker.Create(text, buttons);
}

void MessagePanel::Init(const std::string& message,
                        const std::optional<std::vector<MessageButtonConfig>>& buttonsSet) {
    if (Label != nullptr) {
        Label->SetText(message);
    }
    if (!buttonsSet) {
        return;
    }
    if (ButtonsContent == nullptr || !MakeButton) {
        Platform::Log::Error("dialog has no button row: its " + std::to_string(buttonsSet->size()) +
                             " buttons are not shown");
        return;
    }
    auto& scope = Platform::UI::FocusScope::Of(gameObject());
    for (const MessageButtonConfig& config : *buttonsSet) {
        MessageDialogButton& button = MakeButton(ButtonsContent->gameObject());
        button.Init(config);
        // Enter chooses the first button, the one a player reads first; Escape the last, which in the
        // game's dialogs is the one that backs out ("Close", "Cancel", or the only one).
        auto* pressable = button.gameObject().GetComponent<Platform::UI::Button>();
        if (scope.DefaultButton() == nullptr) {
            scope.SetDefaultButton(pressable);
        }
        scope.SetCancelButton(pressable);
    }
    // Placed now rather than after the frame's updates, so the buttons can be pressed at once.
    if (auto* layout = ButtonsContent->gameObject().GetComponent<Components::GridLayout>()) {
        layout->Apply();
    }
}

void MessagePanel::Dispose() {
    gameObject().GetScene().Destroy(gameObject());
}

std::string MessagePanel::Text() const {
    return Label != nullptr ? Label->Text() : std::string();
}

std::vector<std::string> MessagePanel::ButtonCaptions() const {
    std::vector<std::string> captions;
    if (ButtonsContent == nullptr) {
        return captions;
    }
    for (Platform::Scene::GameObject* child : ButtonsContent->gameObject().Children()) {
        if (auto* button = child->GetComponent<MessageDialogButton>();
            button != nullptr && !child->IsDestroyed()) {
            captions.push_back(button->Caption());
        }
    }
    return captions;
}

} // namespace TuvraClient::UI::MessageDialog
