/*
 * Builds a player row from the shared row layout plus a button, then ties it to one player. Create
 * must come before Init, which uses the label and button that Create stored. A click on the button
 * is passed on as SendPrivate with the stored uid.
 */
#include "panels/chat/UserListItem.h"

#include "panels/chat/ChatRowLayout.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace TuvraClient::UI::Chat {
namespace {

constexpr Platform::Scene::Vector2 ButtonSize{200.0f, 60.0f};
constexpr float NameFontSize = 30.0f;

// The button sits at the row's right edge, centred on its height.
Platform::UI::Button& MakeButton(Platform::Scene::GameObject& row) {
    auto& button =
        Components::WidgetBuilder::Button(row, "SendPrivateButton", "Написать", {0.0f, 0.0f}, ButtonSize);
    Platform::UI::RectTransform& rect = *Platform::UI::RectTransform::Of(button.gameObject());
    rect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetPivot({1.0f, 0.5f});
    rect.SetAnchoredPosition({-ChatRowLayout::Inset, 0.0f});
    return button;
}

} // namespace

UserListItem& UserListItem::Create(Platform::Scene::GameObject& content) {
    Platform::Scene::GameObject& row = ChatRowLayout::Row(content, "UserListItem");
    auto& item = row.AddComponent<UserListItem>();
    // Reserves 216 at the right, the button's 200 and its inset of 16. With the label's own right
    // inset, 16 stays free between text and button.
    item.Text = &ChatRowLayout::Label(row, item.Padding, ButtonSize.x + ChatRowLayout::Inset, NameFontSize);
    item.SendPrivateButton = &MakeButton(row);
    return item;
}

void UserListItem::Init(std::string uid, const std::string& userName) {
    _uid = std::move(uid);
    gameObject().SetName("User_" + _uid);
    Text->SetText(userName);
    // The handler captures `this`, so the subscription is held by the item itself.
    _click = SendPrivateButton->OnClick.SubscribeScoped([this] { SendPrivate.Raise(_uid); });
}

} // namespace TuvraClient::UI::Chat
