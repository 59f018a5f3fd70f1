#pragma once

#include "panels/popup/IPopupMessageService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/scene/WeakRef.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform::Scene {
class AsyncProvider;
class GameObject;
} // namespace Platform::Scene
namespace Platform::UI {
class Button;
class RectTransform;
class RichText;
} // namespace Platform::UI

namespace TuvraClient::Services {

// The strip at the top of the screen that shows a server error or notice for a few seconds. A new
// message replaces the one shown and starts the time again; there is no queue. The strip's background
// (MessageBase) follows the height of the text, measured once the frame has laid it out. Hiding keeps
// the text.
class PopupMessageService : public Platform::Scene::Component, public IPopupMessageService {
public:
    static constexpr float Padding = 20.0f;
    static constexpr float DisplaySeconds = 3.0f;

    explicit PopupMessageService(Platform::Scene::AsyncProvider& asyncProvider)
        : _asyncProvider(asyncProvider) {}

    // Builds the strip ("PopupMessage" with MessageBase, its Text and HideMessageButton) under `parent`.
    static PopupMessageService& Create(Platform::Scene::GameObject& parent,
                                       Platform::Scene::AsyncProvider& async);

    Platform::UI::RectTransform* MessageBase = nullptr;
    Platform::UI::RichText* Text = nullptr;
    Platform::UI::Button* HideMessageButton = nullptr;

    // Wires the hide button; called once, when the strip is made.
    void Construct(Platform::UI::RectTransform& messageBase, Platform::UI::RichText& text,
                   Platform::UI::Button& hideMessageButton);

    // Shows `err`, then each of `errors` on its own line, for DisplaySeconds. Also reports the analytics
    // event "APIError" with the message, written to the engine log.
    void ShowMessage(const std::string& err, const std::optional<std::vector<std::string>>& errors) override;
    // Shows a notice of the client's own (where a screenshot went) as ShowMessage shows a server's
    // message, but reports no analytics event: it is no error.
    void ShowNotice(const std::string& text);
    void Show(bool shown);
    bool IsShown() const;
    std::string ShownText() const;
    float SecondsLeft() const { return _delay; }

    std::string TypeName() const override { return "PopupMessageService"; }

protected:
    void Update() override;

private:
    static Platform::Scene::Routine
    FitHeightAtEndOfFrame(Platform::Scene::WeakRef<PopupMessageService> strip);
    void FitHeight();

    Platform::Scene::AsyncProvider& _asyncProvider;
    float _delay = 0.0f;
};

} // namespace TuvraClient::Services
