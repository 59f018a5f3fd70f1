#include "panels/chat/ChatPanel.h"

#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace TuvraClient::UI {
namespace {

using Components::PanelWidgets;
using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

constexpr float BottomRowY = -465.0f;
constexpr Vector2 UsersPopupSize{720.0f, 720.0f};
// Eight smiles a row, 150 units apart.
constexpr Vector2 SmilesPopupSize{1280.0f, 640.0f};

// A hidden pop-up whose only child is the layout area its rows go into.
RectTransform& BuildPopup(GameObject& root, GameObject*& popup, std::string name, std::string contentName,
                          Vector2 center, Vector2 size) {
    popup = &PanelWidgets::Box(root, std::move(name), center, size);
    popup->SetActive(false);
    const Vector2 inner = size - Vector2(2.0f * PanelWidgets::Margin);
    return PanelWidgets::Area(*popup, std::move(contentName), Vector2(0.0f), inner);
}

void BuildBottomRow(GameObject& root, ChatPanel& panel) {
    panel.UsersDropdown =
        &PanelWidgets::Dropdown(root, "UsersDropdown", {-740.0f, BottomRowY}, {360.0f, 70.0f});
    panel.MessageInput = &WidgetBuilder::Input(root, "MessageInput", {-40.0f, BottomRowY}, {960.0f, 70.0f});
    panel.SmilesButton =
        &WidgetBuilder::Button(root, "SmilesButton", "Смайлы", {570.0f, BottomRowY}, {180.0f, 70.0f});
    panel.SendButton = &WidgetBuilder::Button(root, "SendButton", "Отправить", {810.0f, BottomRowY},
                                              PanelWidgets::ButtonSize);
}

} // namespace

ChatPanel& ChatPanel::Create(GameObject& parent) {
    GameObject& root = PanelWidgets::Screen(parent, "ChatPanel", true);
    auto& panel = root.AddComponent<ChatPanel>();

    PanelWidgets::Title(root, "Чат");
    panel.CloseButton = &PanelWidgets::CloseButton(root, "CloseButton");
    panel.UsersButton =
        &WidgetBuilder::Button(root, "UsersButton", "Игроки", {-810.0f, 465.0f}, PanelWidgets::ButtonSize);
    panel.MessagesScrollRect = &PanelWidgets::ScrollView(root, "MessagesScrollRect", "MessagesContent",
                                                         {0.0f, 20.0f}, {1840.0f, 760.0f});
    panel.MessagesContent = panel.MessagesScrollRect->Content();
    BuildBottomRow(root, panel);

    panel.UsersContent =
        &BuildPopup(root, panel.UsersPanel, "UsersPanel", "UsersContent", {-560.0f, 40.0f}, UsersPopupSize);
    panel.SmileContent =
        &BuildPopup(root, panel.SmilesPanel, "SmilesPanel", "SmileContent", {280.0f, 0.0f}, SmilesPopupSize);
    return panel;
}

} // namespace TuvraClient::UI
