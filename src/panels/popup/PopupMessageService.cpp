/*
 * Builds a message strip and drives it through one countdown. ShowMessage joins its texts and
 * hands them to ShowNotice, which restarts the countdown, shows the strip, sets the text and
 * starts a routine that fits the background's height at the end of the frame. Update runs the
 * countdown and hides the strip when it reaches zero. Create calls Construct before anything else
 * touches the widgets; while their pointers are null, the methods that use them skip that work.
 */
#include "panels/popup/PopupMessageService.h"

#include "panels/components/WidgetBuilder.h"
#include "platform/common/Log.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::Services {

using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;
using UI::Components::WidgetBuilder;

PopupMessageService& PopupMessageService::Create(GameObject& parent, Platform::Scene::AsyncProvider& async) {
    GameObject& root = WidgetBuilder::Stretched(parent, "PopupMessage");

    // The background hangs from the top edge; its height is set from the text.
    GameObject& base = RectTransform::CreateObject(parent.GetScene(), "MessageBase", &root);
    RectTransform& baseRect = *RectTransform::Of(base);
    // The anchors span 20% to 80% of the parent and the width delta below is 0, so a parent 1000
    // wide gives a strip 600 wide. With the pivot on the top edge, a change of height moves only
    // the lower edge.
    baseRect.SetAnchors({0.2f, 1.0f}, {0.8f, 1.0f});
    baseRect.SetPivot({0.5f, 1.0f});
    baseRect.SetAnchoredPosition({0.0f, -20.0f});
    baseRect.SetSizeDelta({0.0f, 60.0f});
    base.AddComponent<Platform::UI::Image>().SetColor({0.45f, 0.08f, 0.08f, 0.9f});

    // The text keeps the strip's width less room for the hide button; the label's height plays no part in
    // its measured bounds, so it can simply stretch.
    GameObject& textObject = WidgetBuilder::Stretched(base, "Text");
    // With a centred pivot, 120 less width moved 40 to the left leaves 20 free on the left and 100
    // on the right, where the hide button takes 70 (60 wide, 10 in from the edge).
    RectTransform::Of(textObject)->SetSizeDelta({-120.0f, -Padding});
    RectTransform::Of(textObject)->SetAnchoredPosition({-40.0f, 0.0f});
    auto& text = textObject.AddComponent<Platform::UI::RichText>();

    GameObject& hideObject = RectTransform::CreateObject(parent.GetScene(), "HideMessageButton", &base);
    RectTransform& hideRect = *RectTransform::Of(hideObject);
    hideRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    hideRect.SetPivot({1.0f, 1.0f});
    hideRect.SetAnchoredPosition({-10.0f, -10.0f});
    hideRect.SetSizeDelta({60.0f, 40.0f});
    hideObject.AddComponent<Platform::UI::Image>();
    WidgetBuilder::Label(hideObject, "Label", "x");
    auto& hide = hideObject.AddComponent<Platform::UI::Button>();

    // The component sits on the root, not on MessageBase, so hiding the strip doesn't deactivate
    // the object that counts the time.
    auto& strip = root.AddComponent<PopupMessageService>(async);
    strip.Construct(baseRect, text, hide);
    strip.Show(false);
    return strip;
}

void PopupMessageService::Construct(RectTransform& messageBase, Platform::UI::RichText& text,
                                    Platform::UI::Button& hideMessageButton) {
    MessageBase = &messageBase;
    Text = &text;
    HideMessageButton = &hideMessageButton;
    // The button is part of the strip and dies with it.
    HideMessageButton->OnClick.Subscribe([this] { Show(false); });
}

void PopupMessageService::ShowMessage(const std::string& err,
                                      const std::optional<std::vector<std::string>>& errors) {
    // Only `err` goes into the event; the extra lines are shown but not logged.
    Platform::Log::Info("analytics: APIError message=" + err);
    std::string message = err;
    // "A" with {"b", "c"} becomes three lines; no list and an empty list both leave `err` alone.
    if (errors) {
        for (const std::string& line : *errors) {
            message += "\n" + line;
        }
    }
    ShowNotice(message);
}

void PopupMessageService::ShowNotice(const std::string& text) {
    _delay = DisplaySeconds;
    Show(true);
    if (Text != nullptr) {
        Text->SetText(text);
    }
    // The routine holds a weak reference because the strip may be destroyed before the frame ends.
    _asyncProvider.StartAsync(FitHeightAtEndOfFrame(Platform::Scene::MakeWeak(*this)));
}

// Leaves _delay as it is: after the hide button the countdown runs on and hides the strip a second
// time, to no effect.
void PopupMessageService::Show(bool shown) {
    if (MessageBase != nullptr) {
        MessageBase->gameObject().SetActive(shown);
    }
}

bool PopupMessageService::IsShown() const {
    return MessageBase != nullptr && MessageBase->gameObject().ActiveSelf();
}

std::string PopupMessageService::ShownText() const {
    return Text != nullptr ? Text->Text() : std::string();
}

void PopupMessageService::Update() {
    // No countdown is running, so a strip shown through Show(true) alone stays until something
    // hides it.
    if (_delay <= 0.0f) {
        return;
    }
    _delay -= gameObject().GetScene().GetClock().DeltaTime();
    if (_delay <= 0.0f) {
        Show(false);
    }
}

Platform::Scene::Routine
PopupMessageService::FitHeightAtEndOfFrame(Platform::Scene::WeakRef<PopupMessageService> strip) {
    co_await Platform::Scene::WaitForEndOfFrame();
    if (PopupMessageService* alive = strip.Get()) {
        alive->FitHeight();
    }
}

void PopupMessageService::FitHeight() {
    if (MessageBase != nullptr && Text != nullptr) {
        // Text 40 high gives a strip of 60; the label is inset by the same Padding in all.
        MessageBase->SetHeight(Text->Bounds().Height + Padding);
    }
}

} // namespace TuvraClient::Services
