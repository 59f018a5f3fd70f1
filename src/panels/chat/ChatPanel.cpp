#include "panels/chat/ChatPanel.h"

#include "core/fsm/ApplicationFSM.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/responses/ListResponse.h"
#include "network/session/SessionController.h"
#include "panels/chat/ChatMessage.h"
#include "panels/chat/ChatPictures.h"
#include "panels/chat/ChatText.h"
#include "panels/chat/UserListItem.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/StackedListLayout.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/common/Log.h"
#include "platform/input/InputState.h"
#include "platform/json/JsonError.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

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
    panel.SmilesButton =
        &WidgetBuilder::Button(root, "SmilesButton", "Смайлы", {570.0f, BottomRowY}, {180.0f, 70.0f});
    panel.SendButton = &WidgetBuilder::Button(root, "SendButton", "Отправить", {810.0f, BottomRowY},
                                              PanelWidgets::ButtonSize);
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

bool Inside(const GameObject& popup, Vector2 canvasPoint) {
    const RectTransform* rect = RectTransform::Of(popup);
    return rect != nullptr && rect->Rect().Contains(canvasPoint);
}

template <typename T> std::vector<const T*> Live(const std::vector<Platform::Scene::WeakRef<T>>& rows) {
    std::vector<const T*> live;
    for (const auto& row : rows) {
        if (const T* item = row.Get(); item != nullptr && !item->gameObject().IsDestroyed()) {
            live.push_back(item);
        }
    }
    return live;
}

template <typename T>
Components::StackedListLayout::Rows AsRows(const std::vector<Platform::Scene::WeakRef<T>>& rows) {
    Components::StackedListLayout::Rows stacked;
    for (const auto& row : rows) {
        stacked.push_back(row.template As<Components::CustomListItem>());
    }
    return stacked;
}

} // namespace

ChatPanel::Settings ChatPanel::Settings::Packaged() {
    Settings settings;
    for (std::size_t i = 0; i < SmileCount; ++i) {
        settings.Smiles.push_back("pics/smile_" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                                  ".png");
    }
    settings.Platforms = {"pics/chat_platform_default.png", "pics/chat_platform_web.png",
                          "pics/chat_platform_android.png"};
    return settings;
}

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
    panel._spriteSheet = std::make_shared<std::vector<Platform::UI::Picture>>();
    return panel;
}

void ChatPanel::Construct(Dependencies dependencies) {
    if (_dependencies) {
        Platform::Log::Warning("ChatPanel: constructed twice; the first set-up is kept");
        return;
    }
    _dependencies.emplace(std::move(dependencies));
    _messagesSubscription = _dependencies->Session.MessageReceived.SubscribeScoped(
        [this](const Network::IncomingMessage& message) { OnMessageReceived(message); });
    LoadPictures();
    if (gameObject().ActiveInHierarchy()) {
        OnEnable();
    }
}

void ChatPanel::OnEnable() {
    if (!_dependencies) {
        return;
    }
    SetUpOnce();
    UsersPanel->SetActive(false);
    SmilesPanel->SetActive(false);
    RearrangeItems();
}

void ChatPanel::SetUpOnce() {
    if (_setUp) {
        return;
    }
    _setUp = true;
    CloseButton->OnClick.Subscribe(
        [this] { _dependencies->AppFsm.ChangeState(_dependencies->GameplayState); });
    UsersButton->OnClick.Subscribe([this] { UsersPanel->SetActive(true); });
    SmilesButton->OnClick.Subscribe([this] { SmilesPanel->SetActive(true); });
    SendButton->OnClick.Subscribe([this] { SendMsg(); });
    BuildSmiles();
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

// Started at once, so the drop-down's marks are there for the first list, and the smiles before the
// panel is first opened.
void ChatPanel::LoadPictures() {
    const std::size_t count = _dependencies->Pictures.Smiles.size();
    SmileSprites.assign(count, {});
    _spriteSheet->assign(count, {});
    Chat::ChatPictures pictures(_dependencies->Resources, _dependencies->Gifs);
    Platform::Scene::WeakRef<ChatPanel> self = Handle().As<ChatPanel>();
    for (std::size_t i = 0; i < count; ++i) {
        pictures.Fetch(_dependencies->Pictures.Smiles[i], [self, i](Platform::UI::Picture picture) {
            if (ChatPanel* panel = self.Get()) {
                panel->ShowSmile(i, std::move(picture));
            }
        });
    }
    const auto& platforms = _dependencies->Pictures.Platforms;
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        pictures.Fetch(platforms[i], [self, i](Platform::UI::Picture picture) {
            if (ChatPanel* panel = self.Get()) {
                panel->ShowPlatform(i, std::move(picture));
            }
        });
    }
}

void ChatPanel::ShowSmile(std::size_t index, Platform::UI::Picture picture) {
    SmileSprites[index] = picture;
    (*_spriteSheet)[index] = picture;
    if (index < _smileFaces.size()) {
        if (Platform::UI::Image* face = _smileFaces[index].Get()) {
            face->SetPicture(std::move(picture));
        }
    }
}

// The options already offered take the mark too.
void ChatPanel::ShowPlatform(std::size_t platform, Platform::UI::Picture picture) {
    PlatformImages[platform] = picture;
    std::vector<Platform::UI::DropdownOption> options = UsersDropdown->Options();
    for (std::size_t i = 1; i < options.size() && i < _optionPlatforms.size(); ++i) {
        if (_optionPlatforms[i] == platform) {
            options[i].Picture = picture;
        }
    }
    const int chosen = UsersDropdown->Value();
    UsersDropdown->SetOptions(std::move(options));
    UsersDropdown->SetValueWithoutNotify(chosen);
}

void ChatPanel::Update() {
    ClosePopupsPressedOutside();
}

void ChatPanel::ClosePopupsPressedOutside() {
    const Platform::Input::InputState* input = _dependencies ? _dependencies->Input : nullptr;
    if (input == nullptr || !input->PointerWentDown()) {
        return;
    }
    const auto* canvas = gameObject().GetComponentInParent<Platform::UI::Canvas>();
    const Vector2 screen = input->PointerPosition();
    const Vector2 point = canvas != nullptr ? canvas->ScreenToCanvas(screen) : screen;
    for (GameObject* popup : {UsersPanel, SmilesPanel}) {
        if (popup->ActiveSelf() && !Inside(*popup, point)) {
            popup->SetActive(false);
        }
    }
}

void ChatPanel::AddSmile(int smile) {
    MessageInput->SetText(MessageInput->Text() + "<sprite=" + std::to_string(smile) + ">");
}

void ChatPanel::OnMessageReceived(const Network::IncomingMessage& message) {
    try {
        const Network::APIResponse& envelope = message.Envelope();
        if (envelope.cmd == "list") {
            UpdateMessages(message.Read<Network::Responses::ListResponse>());
        }
        if (envelope.cmd == "msg" || envelope.a == "msg") {
            std::optional<std::string> text;
            // A record in `msg` is a relayed user message for other consumers.
            if (!message.GetMessageResponseType(text) && text) {
                _dependencies->Session.SendMsg(Network::Requests::ListRequest().ToString());
                ChatMsgReceived.Raise();
            }
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(std::string("Chat: a message could not be read: ") + error.what());
    }
}

void ChatPanel::UpdateMessages(const Network::Responses::ListResponse& list) {
    const Platform::UI::DropdownOption* selected = UsersDropdown->SelectedOption();
    _prevSelectedUser = selected != nullptr ? selected->Text : std::string();
    const auto chosen = static_cast<std::size_t>(UsersDropdown->Value());
    _prevSelectedUid = chosen < _optionUids.size() ? _optionUids[chosen] : std::string();
    ClearMessages();
    const std::string ownUid = _dependencies->PlayerUid ? _dependencies->PlayerUid() : std::string();
    // A bad row ends the reading there: the rows before it are shown.
    try {
        for (const Network::Responses::ChatRow& row : list.Messages()) {
            _messages.push_back(Chat::ChatText::FormatLine(row, ownUid));
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(std::string("Chat: ") + error.what());
    }
    std::reverse(_messages.begin(), _messages.end());
    RebuildOptions(list, ownUid);
    RearrangeItems();
}

void ChatPanel::RebuildOptions(const Network::Responses::ListResponse& list, const std::string& ownUid) {
    std::vector<Platform::UI::DropdownOption> options{{CommonChatOption, {}}};
    _optionUids.assign(1, std::string());
    _optionPlatforms.assign(1, 0);
    try {
        for (const Network::Responses::UserRow& user : list.Users()) {
            if (user.uid == ownUid || _users.contains(user.uid)) {
                continue;
            }
            _users.emplace(user.uid, user.name);
            const std::size_t platform = user.platform == "web" ? 1 : user.platform == "android" ? 2 : 0;
            options.push_back({user.name, PlatformImages[platform]});
            _optionUids.push_back(user.uid);
            _optionPlatforms.push_back(platform);
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(std::string("Chat: ") + error.what());
    }
    UsersDropdown->SetOptions(std::move(options));
    SelectPrevious();
}

// The same player when still listed; else the first option of the same name; else the common chat.
// Never an index the new options lack, and never someone else under the old choice's index.
void ChatPanel::SelectPrevious() {
    const auto& options = UsersDropdown->Options();
    int chosen = 0;
    const auto sameUid = std::find(_optionUids.begin(), _optionUids.end(), _prevSelectedUid);
    if (!_prevSelectedUid.empty() && sameUid != _optionUids.end()) {
        chosen = static_cast<int>(sameUid - _optionUids.begin());
    } else {
        const auto sameName = std::find_if(options.begin(), options.end(), [this](const auto& option) {
            return option.Text == _prevSelectedUser;
        });
        chosen = sameName != options.end() ? static_cast<int>(sameName - options.begin()) : 0;
    }
    UsersDropdown->SetValueWithoutNotify(chosen);
}

void ChatPanel::ClearMessages() {
    _messages.clear();
    _users.clear();
}

void ChatPanel::SendMsg(const std::optional<std::string>& uid) {
    const std::string& written = MessageInput->Text();
    if (Chat::ChatText::IsBlank(written)) {
        return;
    }
    Network::Requests::ChatMessageRequest request;
    request.msg = Chat::ChatText::CutToUtf16Units(written);
    request.tid = uid ? uid : ChosenRecipient();
    _dependencies->Session.SendMsg(request.ToString());
    MessageInput->SetText("");
}

// The player the drop-down shows, looked up by the option itself (not by its name, which two players
// may share); none, the same request as for the common chat, for option 0 or an option that no longer
// names a listed player.
std::optional<std::string> ChatPanel::ChosenRecipient() const {
    const int value = UsersDropdown->Value();
    if (value <= 0 || static_cast<std::size_t>(value) >= _optionUids.size()) {
        return std::nullopt;
    }
    const std::string& uid = _optionUids[static_cast<std::size_t>(value)];
    const auto listed = _users.find(uid);
    const Platform::UI::DropdownOption* shown = UsersDropdown->SelectedOption();
    if (listed == _users.end() || shown == nullptr || listed->second != shown->Text) {
        return std::nullopt;
    }
    return uid;
}

void ChatPanel::ItemOnSendPrivate(const std::string& uid) {
    SendMsg(uid);
}

void ChatPanel::RearrangeItems() {
    if (!_dependencies || !gameObject().ActiveInHierarchy()) {
        return;
    }
    _rebuild.Stop();
    _rebuild = _dependencies->Async.StartAsync(Rebuild(Handle().As<ChatPanel>()));
}

Platform::Scene::Routine ChatPanel::Rebuild(Platform::Scene::WeakRef<ChatPanel> self) {
    self->ClearItems();
    self->MakeRows();
    co_await Platform::Scene::WaitForEndOfFrame();
    if (self == nullptr) {
        co_return;
    }
    self->LayOutRows();
    co_await Platform::Scene::WaitForEndOfFrame();
    if (self == nullptr) {
        co_return;
    }
    self->MessagesScrollRect->SetNormalizedPosition({0.0f, 0.0f});
}

void ChatPanel::MakeRows() {
    GameObject& messages = MessagesContent->gameObject();
    for (std::size_t i = 0; i < _messages.size(); ++i) {
        auto& row = Chat::ChatMessage::Create(messages, "ChatMessage_" + std::to_string(i));
        row.Text->SetSprites(_spriteSheet);
        row.SetText(Chat::ChatText::DecodeHtml(_messages[i]));
        _messageItems.push_back(row.Handle().As<Chat::ChatMessage>());
    }
    for (const auto& [uid, name] : _users) {
        auto& row = Chat::UserListItem::Create(UsersContent->gameObject());
        row.Init(uid, name);
        row.SendPrivate.Subscribe([this](const std::string& to) { ItemOnSendPrivate(to); });
        _userItems.push_back(row.Handle().As<Chat::UserListItem>());
    }
}

void ChatPanel::LayOutRows() {
    Components::StackedListLayout::Apply(AsRows(_messageItems), *MessagesContent, Spacing);
    Components::StackedListLayout::Apply(AsRows(_userItems), *UsersContent, Spacing);
}

void ChatPanel::ClearItems() {
    for (const auto& row : _messageItems) {
        if (Chat::ChatMessage* item = row.Get()) {
            item->gameObject().GetScene().Destroy(item->gameObject());
        }
    }
    for (const auto& row : _userItems) {
        if (Chat::UserListItem* item = row.Get()) {
            item->gameObject().GetScene().Destroy(item->gameObject());
        }
    }
    _messageItems.clear();
    _userItems.clear();
}

std::vector<const Chat::ChatMessage*> ChatPanel::MessageRows() const {
    return Live(_messageItems);
}

std::vector<const Chat::UserListItem*> ChatPanel::UserRows() const {
    return Live(_userItems);
}

} // namespace TuvraClient::UI
