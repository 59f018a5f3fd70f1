#pragma once

#include "panels/dialogs/IMessageDialogFactory.h"
#include "panels/dialogs/MessageButtonConfig.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class RectTransform;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::UI::MessageDialog {

class MessageDialogButton;
class MessageFactory;

// A dialog on the screen: a text and a row of buttons in the order given. It lives until Dispose
// (or Close); whoever made it decides when.
class MessagePanel : public Platform::Scene::Component {
public:
    using ButtonTemplate = std::function<MessageDialogButton&(Platform::Scene::GameObject& parent)>;

    // The factory other objects receive; MessageFactory does the work.
    class Factory : public IMessageDialogFactory {
    public:
        explicit Factory(MessageFactory& maker) : _maker(maker) {}

        // Makes and shows a dialog; the handle's Dispose closes it (harmless once it is gone).
        std::shared_ptr<IMessageDialog> Create(const std::string& text,
                                               std::vector<MessageButtonConfig> buttons) override;
        // As Create; no buttons at all when `buttons` is absent.
        MessagePanel& CreatePanel(const std::string& text,
                                  const std::optional<std::vector<MessageButtonConfig>>& buttons);

    private:
        MessageFactory& _maker;
    };

    Platform::UI::RichText* Label = nullptr;
    Platform::UI::RectTransform* ButtonsContent = nullptr;
    // Makes one button under the given parent (the dialog's button template).
    ButtonTemplate MakeButton;

    // Fills a new dialog: the text as given (rich-text tags take effect), then one button per config.
    void Init(const std::string& message, const std::optional<std::vector<MessageButtonConfig>>& buttonsSet);
    // Destroys the dialog with its buttons (at the end of the frame). Twice is harmless.
    void Dispose();
    // The same as Dispose, for a close control on the dialog.
    void Close() { Dispose(); }

    std::string Text() const;
    // Captions of the buttons, in order.
    std::vector<std::string> ButtonCaptions() const;

    std::string TypeName() const override { return "MessagePanel"; }
};

} // namespace TuvraClient::UI::MessageDialog
