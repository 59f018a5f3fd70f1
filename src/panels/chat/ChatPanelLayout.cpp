// How the chat panel is laid out: built in code, every control named as the panel's fields are, so a
// driver can address "ChatPanel/SendButton", "ChatPanel/Smile_3" or "ChatPanel/User_101/SendPrivateButton".
#include "panels/chat/ChatMessage.h"
#include "panels/chat/ChatPanel.h"
#include "panels/chat/RecipientChoice.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

#include <string>

namespace TuvraClient::UI {
namespace {

using Components::PanelWidgets;
using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

constexpr float BottomRowY = -465.0f;
constexpr Vector2 UsersPopupSize{760.0f, 720.0f};
// Eight smiles a row, 150 units apart, with a margin round the grid.
constexpr Vector2 SmilesPopupSize{1250.0f, 500.0f};
constexpr Vector2 SmileButtonSize{120.0f, 120.0f};
constexpr Vector2 SmileFaceSize{96.0f, 96.0f};

// A hidden framed pop-up.
GameObject& BuildPopup(GameObject& root, std::string name, Vector2 center, Vector2 size) {
    GameObject& popup = PanelWidgets::Box(root, std::move(name), center, size);
    popup.SetActive(false);
    return popup;
}

// A layout area hanging from the top of `parent` inside its margin, as wide as it and as high as its
// rows make it.
RectTransform& BuildTopArea(GameObject& parent, std::string name, Vector2 parentSize) {
    GameObject& area = RectTransform::CreateObject(parent.GetScene(), std::move(name), &parent);
    RectTransform& rect = *RectTransform::Of(area);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -PanelWidgets::Margin});
    rect.SetSizeDelta({-2.0f * PanelWidgets::Margin, parentSize.y - 2.0f * PanelWidgets::Margin});
    return rect;
}

Vector2 InnerSize(Vector2 size) {
    return size - Vector2(2.0f * PanelWidgets::Margin);
}

void BuildBottomRow(GameObject& root, ChatPanel& panel) {
    panel.UsersDropdown =
        &PanelWidgets::Dropdown(root, "UsersDropdown", {-740.0f, BottomRowY}, {360.0f, 70.0f});
    // The list opens over the messages: below the bottom row there is no room.
    panel.UsersDropdown->SetOpensUpward(true);
    panel.MessageInput = &WidgetBuilder::Input(root, "MessageInput", {-40.0f, BottomRowY}, {960.0f, 70.0f});
    panel.MessageInput->SetPlaceholder("Сообщение");
    panel.SmilesButton =
        &WidgetBuilder::Button(root, "SmilesButton", "Смайлы", {570.0f, BottomRowY}, {180.0f, 70.0f});
    panel.SendButton = &WidgetBuilder::Button(root, "SendButton", "Отправить", {810.0f, BottomRowY},
                                              PanelWidgets::ButtonSize);
    Platform::UI::FocusScope::Of(root).SetDefaultButton(panel.SendButton);
}

// Anchored at the top left of the grid area, so a smile's place is its column and row times the step.
void PlaceSmile(GameObject& button, std::size_t index) {
    RectTransform& rect = *RectTransform::Of(button);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    const auto column = static_cast<float>(index % ChatPanel::SmilesPerRow);
    const auto row = static_cast<float>(index / ChatPanel::SmilesPerRow);
    rect.SetAnchoredPosition({column * ChatPanel::SmileStep, row * -ChatPanel::SmileStep});
}

} // namespace

ChatPanel& ChatPanel::Create(GameObject& parent) {
    GameObject& root = PanelWidgets::Screen(parent, "ChatPanel", true);
    auto& panel = root.AddComponent<ChatPanel>();

    PanelWidgets::Title(root, "Чат")
        .SetAlignment(Platform::UI::HorizontalAlignment::Center, Platform::UI::VerticalAlignment::Middle);
    panel.CloseButton = &PanelWidgets::CloseButton(root, "CloseButton");
    panel.UsersButton =
        &WidgetBuilder::Button(root, "UsersButton", "Игроки", {-810.0f, 465.0f}, PanelWidgets::ButtonSize);
    panel.MessagesScrollRect = &PanelWidgets::ScrollView(root, "MessagesScrollRect", "MessagesContent",
                                                         {0.0f, 20.0f}, {1840.0f, 760.0f});
    panel.MessagesContent = panel.MessagesScrollRect->Content();
    // Light, so that the red, green and blue of the lines read well.
    panel.MessagesScrollRect->gameObject().GetComponent<Platform::UI::Image>()->SetColor(
        Chat::ChatMessage::PageColor);
    BuildBottomRow(root, panel);

    // The players scroll when there are more than the pop-up holds: the pop-up is their scroll view.
    panel.UsersPanel = &BuildPopup(root, "UsersPanel", {-540.0f, 40.0f}, UsersPopupSize);
    panel.UsersContent = &BuildTopArea(*panel.UsersPanel, "UsersContent", UsersPopupSize);
    panel.UsersPanel->AddComponent<Platform::UI::ScrollRect>().SetContent(panel.UsersContent);
    panel.SmilesPanel = &BuildPopup(root, "SmilesPanel", {280.0f, -120.0f}, SmilesPopupSize);
    panel.SmileContent =
        &PanelWidgets::Area(*panel.SmilesPanel, "SmileContent", Vector2(0.0f), InnerSize(SmilesPopupSize));
    panel._recipients = std::make_unique<Chat::RecipientChoice>(*panel.UsersDropdown);
    return panel;
}

void ChatPanel::BuildSmiles() {
    for (std::size_t i = 0; i < SmileSprites.size(); ++i) {
        auto& button = WidgetBuilder::Button(SmileContent->gameObject(), "Smile_" + std::to_string(i), "",
                                             Vector2(0.0f), SmileButtonSize);
        PlaceSmile(button.gameObject(), i);
        Platform::UI::Image& face =
            PanelWidgets::Picture(button.gameObject(), "Face", Vector2(0.0f), SmileFaceSize);
        face.SetPicture(SmileSprites[i]);
        button.OnClick.Subscribe([this, i] { AddSmile(static_cast<int>(i)); });
        _smileButtons.push_back(&button);
        _smileFaces.push_back(face.Handle().As<Platform::UI::Image>());
    }
}

} // namespace TuvraClient::UI
