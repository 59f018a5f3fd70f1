/*
 * Turns the session's messages into chat rows and sends what the player writes. A list replaces
 * the stored lines and users, refills the recipient drop-down and starts a routine that rebuilds
 * the rows across frames. A chat notification only requests a new list. Construct has to come
 * first: it stores the dependencies, subscribes and starts the picture downloads, and opening the
 * panel before that does nothing. While the panel is hidden only the stored data changes; the rows
 * follow at the next opening.
 */
#include "panels/chat/ChatPanel.h"

#include "core/fsm/ApplicationFSM.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/responses/ListResponse.h"
#include "network/session/SessionController.h"
#include "panels/chat/ChatMessage.h"
#include "panels/chat/ChatPictures.h"
#include "panels/chat/ChatText.h"
#include "panels/chat/RecipientChoice.h"
#include "panels/chat/UserListItem.h"
#include "panels/components/StackedListLayout.h"
#include "platform/common/Log.h"
#include "platform/input/InputState.h"
#include "platform/json/JsonError.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace TuvraClient::UI {
namespace {

using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

// A pop-up without a rectangle counts as not hit, so a press closes it.
bool Inside(const GameObject& popup, Vector2 canvasPoint) {
    const RectTransform* rect = RectTransform::Of(popup);
    return rect != nullptr && rect->Rect().Contains(canvasPoint);
}

// Leaves out rows whose weak reference is empty, and also rows that can still be reached but are
// already destroyed.
template <typename T> std::vector<const T*> Live(const std::vector<Platform::Scene::WeakRef<T>>& rows) {
    std::vector<const T*> live;
    for (const auto& row : rows) {
        if (const T* item = row.Get(); item != nullptr && !item->gameObject().IsDestroyed()) {
            live.push_back(item);
        }
    }
    return live;
}

// Converts the references to the row base type the layout takes, keeping their order and with it
// the stacking order.
template <typename T>
Components::StackedListLayout::Rows AsRows(const std::vector<Platform::Scene::WeakRef<T>>& rows) {
    Components::StackedListLayout::Rows stacked;
    for (const auto& row : rows) {
        stacked.push_back(row.template As<Components::CustomListItem>());
    }
    return stacked;
}

} // namespace

ChatPanel::ChatPanel() = default;
ChatPanel::~ChatPanel() = default;

ChatPanel::Settings ChatPanel::Settings::Packaged() {
    Settings settings;
    for (std::size_t i = 0; i < SmileCount; ++i) {
        // Pads one-digit numbers: 3 gives "pics/smile_03.png" and 12 gives "pics/smile_12.png".
        settings.Smiles.push_back("pics/smile_" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                                  ".png");
    }
    settings.Platforms = {"pics/chat_platform_default.png", "pics/chat_platform_web.png",
                          "pics/chat_platform_android.png"};
    return settings;
}

void ChatPanel::Construct(Dependencies dependencies) {
    if (_dependencies) {
        Platform::Log::Warning("ChatPanel: constructed twice; the first set-up is kept");
        return;
    }
    _dependencies.emplace(std::move(dependencies));
    // The subscription is held in a member, so it ends with the panel and the captured `this` is
    // not called after that.
    _messagesSubscription = _dependencies->Session.MessageReceived.SubscribeScoped(
        [this](const Network::IncomingMessage& message) { OnMessageReceived(message); });
    LoadPictures();
    // A panel that is already active had its earlier OnEnable return for lack of dependencies, so
    // the opening is done here.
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
    // Lists that came while the panel was hidden changed only the stored data, so each opening
    // makes the rows anew.
    RearrangeItems();
}

// OnEnable runs at every opening. Without the flag the buttons would collect further handlers, and
// one press on SendButton would run SendMsg several times.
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

// Started at once, so the drop-down's marks are there for the first list, and the smiles before the
// panel is first opened.
void ChatPanel::LoadPictures() {
    const std::size_t count = _dependencies->Pictures.Smiles.size();
    // Both lists get their full size before the first request, so a picture can be stored at its
    // index in whatever order the downloads finish.
    SmileSprites.assign(count, {});
    _spriteSheet->assign(count, {});
    // The input shows the smiles put into it as the lines do, and a Backspace takes one away whole.
    MessageInput->SetSprites(_spriteSheet);
    Chat::ChatPictures pictures(_dependencies->Resources, _dependencies->Gifs);
    // A download may finish after the panel is gone, so the callbacks hold a weak reference and
    // test it before use.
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
                panel->PlatformImages[i] = picture;
                panel->_recipients->ShowMark(i, picture);
            }
        });
    }
}

// Stores the picture for the buttons and for the text, then updates the button's face if there is
// one. Before the first opening there are no faces yet; BuildSmiles then takes the picture from
// SmileSprites.
void ChatPanel::ShowSmile(std::size_t index, Platform::UI::Picture picture) {
    SmileSprites[index] = picture;
    (*_spriteSheet)[index] = picture;
    if (index < _smileFaces.size()) {
        if (Platform::UI::Image* face = _smileFaces[index].Get()) {
            face->SetPicture(std::move(picture));
        }
    }
}

void ChatPanel::Update() {
    ClosePopupsPressedOutside();
}

void ChatPanel::ClosePopupsPressedOutside() {
    // Update can run before Construct, so missing dependencies are treated like missing input.
    const Platform::Input::InputState* input = _dependencies ? _dependencies->Input : nullptr;
    if (input == nullptr || !input->PointerWentDown()) {
        return;
    }
    const auto* canvas = gameObject().GetComponentInParent<Platform::UI::Canvas>();
    const Vector2 screen = input->PointerPosition();
    // The pop-ups' rectangles are tested in canvas units, so the pointer's screen position is
    // converted first; without a canvas it is used unchanged.
    const Vector2 point = canvas != nullptr ? canvas->ScreenToCanvas(screen) : screen;
    for (GameObject* popup : {UsersPanel, SmilesPanel}) {
        if (popup->ActiveSelf() && !Inside(*popup, point)) {
            popup->SetActive(false);
        }
    }
}

// With "Hi" written, smile 3 gives "Hi<sprite=3>". The number is the picture's index in the shared
// sprite sheet.
void ChatPanel::AddSmile(int smile) {
    MessageInput->SetText(MessageInput->Text() + "<sprite=" + std::to_string(smile) + ">");
}

// A JSON error is logged and stopped here, so it does not travel back into the session that raised
// the event.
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

// The old data goes first, then lines and users are read, and the rows come last because they are
// made from both.
void ChatPanel::UpdateMessages(const Network::Responses::ListResponse& list) {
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

// Relies on ClearMessages having emptied _users: a uid already there is skipped, so a leftover
// player would be missing from the drop-down. A uid listed twice keeps its first name. After a bad
// row the players read so far are still offered.
void ChatPanel::RebuildOptions(const Network::Responses::ListResponse& list, const std::string& ownUid) {
    std::vector<Chat::RecipientChoice::Player> players;
    try {
        for (const Network::Responses::UserRow& user : list.Users()) {
            if (user.uid == ownUid || _users.contains(user.uid)) {
                continue;
            }
            _users.emplace(user.uid, user.name);
            players.push_back({user.uid, user.name, Chat::RecipientChoice::PlatformOf(user.platform)});
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(std::string("Chat: ") + error.what());
    }
    _recipients->Offer(players, PlatformImages);
}

// Clears the data only; the shown rows stay until ClearItems runs in the next rebuild.
void ChatPanel::ClearMessages() {
    _messages.clear();
    _users.clear();
}

// Blank text is neither sent nor cleared. A given uid wins over the drop-down's choice, and the
// input is emptied only after the request has been built from it.
void ChatPanel::SendMsg(const std::optional<std::string>& uid) {
    const std::string& written = MessageInput->Text();
    if (Chat::ChatText::IsBlank(written)) {
        return;
    }
    Network::Requests::ChatMessageRequest request;
    request.msg = Chat::ChatText::CutToUtf16Units(written);
    request.tid = uid ? uid : _recipients->Chosen();
    _dependencies->Session.SendMsg(request.ToString());
    MessageInput->SetText("");
}

void ChatPanel::ItemOnSendPrivate(const std::string& uid) {
    SendMsg(uid);
}

void ChatPanel::RearrangeItems() {
    if (!_dependencies || !gameObject().ActiveInHierarchy()) {
        return;
    }
    // Stops a rebuild that is still waiting, so lists in quick succession do not leave two
    // routines working on the same rows.
    _rebuild.Stop();
    _rebuild = _dependencies->Async.StartAsync(Rebuild(Handle().As<ChatPanel>()));
}

// Makes the rows, lays them out after one wait and scrolls after another. The panel can be
// destroyed during either wait, so the weak reference is tested again each time before it is used.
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
    // The position is relative to the content's size, so it is set after the layout has run.
    self->MessagesScrollRect->SetNormalizedPosition({0.0f, 0.0f});
}

void ChatPanel::MakeRows() {
    GameObject& messages = MessagesContent->gameObject();
    for (std::size_t i = 0; i < _messages.size(); ++i) {
        auto& row = Chat::ChatMessage::Create(messages, "ChatMessage_" + std::to_string(i));
        row.Text->SetSprites(_spriteSheet);
        // Decoded only for display: _messages, and so Messages(), keeps the lines undecoded.
        row.SetText(Chat::ChatText::DecodeHtml(_messages[i]));
        _messageItems.push_back(row.Handle().As<Chat::ChatMessage>());
    }
    // The map yields players by uid compared as text, so "10" comes before "9"; the drop-down gets
    // them in the server's order.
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

// Runs before MakeRows, which appends to the same lists. The null test covers rows that have
// already gone, and both lists end empty.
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

// The pointers are for immediate use: the next rebuild destroys the rows behind them.
std::vector<const Chat::ChatMessage*> ChatPanel::MessageRows() const {
    return Live(_messageItems);
}

std::vector<const Chat::UserListItem*> ChatPanel::UserRows() const {
    return Live(_userItems);
}

} // namespace TuvraClient::UI
