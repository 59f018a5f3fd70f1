#pragma once

#include "panels/dialogs/MessageButtonConfig.h"
#include "platform/scene/Math.h"
#include "platform/scene/WeakRef.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Scene {
class GameObject;
}

namespace TuvraClient::UI::MessageDialog {

class MessageDialogButton;
class MessagePanel;

// Makes dialogs, built in code under a layer object (a canvas drawn above the panels), and keeps track
// of the live ones so a driver can list them.
//
// A dialog is an object "Dialog" stretched over the layer whose dim Image catches every press, so what
// lies behind it can't be pressed while it is up. It holds the window: the text "Label", and the
// buttons, named by their captions, as direct children in a row at the bottom ("Dialog/OK").
class MessageFactory {
public:
    struct Settings {
        Platform::Scene::Vector2 WindowSize{900.0f, 420.0f};
        Platform::Scene::Vector2 ButtonSize{240.0f, 80.0f};
        float ButtonSpacing = 30.0f;
        float FontSize = 32.0f;
    };

    // What a live dialog shows.
    struct DialogSummary {
        std::string Text;
        std::vector<std::string> Buttons;
    };

    explicit MessageFactory(Platform::Scene::GameObject& layer);
    MessageFactory(Platform::Scene::GameObject& layer, Settings settings);

    MessagePanel& Create(const std::string& text,
                         const std::optional<std::vector<MessageButtonConfig>>& buttons);

    // Dialogs not yet disposed, oldest first.
    std::vector<MessagePanel*> LivePanels();
    std::vector<DialogSummary> LiveDialogs();

private:
    MessagePanel& BuildDialog();
    MessageDialogButton& BuildButton(Platform::Scene::GameObject& parent) const;
    void WidenForButtons(MessagePanel& panel, std::size_t count) const;

    Platform::Scene::GameObject& _layer;
    Settings _settings;
    std::vector<Platform::Scene::WeakRef<MessagePanel>> _dialogs;
};

} // namespace TuvraClient::UI::MessageDialog
