/*
 * Checks the chat in two layers: the text rules as plain function calls, and the panel on a canvas
 * over a session with a scripted connection. A list goes in as scrambled bytes, Tick delivers it,
 * and the panel rebuilds its lines, player rows and recipient options over the next three frames.
 * What the panel sends is unscrambled from the socket by Sent, which also empties the list, so
 * each call covers the time since the last. Pictures answer at once or stay held until released,
 * which lets a test put them before or after the first list.
 */
#include "panels/chat/ChatPanel.h"

#include "core/fsm/FsmTestSupport.h"
#include "core/log/IAppLogger.h"
#include "network/requests/AccountRequests.h"
#include "network/responses/ListResponse.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "panels/PanelTestSupport.h"
#include "panels/chat/ChatMessage.h"
#include "panels/chat/ChatText.h"
#include "panels/chat/UserListItem.h"
#include "platform/common/Log.h"
#include "platform/json/Node.h"
#include "platform/render/texture/Texture.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "resources/IGifProvider.h"
#include "resources/IResourceProvider.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Platform::Json::Node;
using TuvraClient::Network::Responses::ChatRow;
using TuvraClient::UI::ChatPanel;
using TuvraClient::UI::Chat::ChatText;

// The panel receives this uid through a callback. Lines are judged private or public against it,
// and the player's own entry is left out of the user lists by it.
constexpr const char* OwnUid = "100";

class DiscardingLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view) override {}
};

// Downloads answer with the address as the bytes: at once, or, while held, when released.
class InstantResources final : public TuvraClient::Services::IResourceProvider {
public:
    using Callback = std::function<void(const TuvraClient::Services::ByteArray&)>;

    void GetResource(const std::string& url, Callback callback) override {
        // Keeps the order of the requests, which the smiles test reads by index.
        Asked.push_back(url);
        if (Hold) {
            _held.emplace_back(url, std::move(callback));
            return;
        }
        // The bytes are the characters of the address, so the decoder below makes
        // "pics/smile_00.png" a texture 17 pixels wide.
        callback(TuvraClient::Services::ByteArray(url.begin(), url.end()));
    }
    void Release() {
        // The held list is walked in place, so a callback must not ask for another picture while
        // Hold is set. Hold itself stays on, and later requests wait for the next Release.
        for (auto& [url, callback] : _held) {
            callback(TuvraClient::Services::ByteArray(url.begin(), url.end()));
        }
        _held.clear();
    }
    std::vector<std::string> Asked;
    bool Hold = false;

private:
    std::vector<std::pair<std::string, Callback>> _held;
};

// Any bytes make a texture as wide as there are bytes, so a test can tell the pictures apart.
class InstantGifs final : public TuvraClient::Services::IGifProvider {
public:
    void BuildGif(const TuvraClient::Services::ByteArray& bytes,
                  std::function<void(std::shared_ptr<Platform::Render::Texture>)> callback) override {
        const int width = static_cast<int>(bytes.size());
        // Empty bytes give no texture at all instead of one of zero width. Otherwise the picture
        // is a single row with four bytes per pixel.
        callback(bytes.empty()
                     ? nullptr
                     : std::make_shared<Platform::Render::Texture>(
                           width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4)));
    }
};

const Platform::UI::Image& FaceOf(const Platform::UI::Button& smile) {
    for (const Platform::Scene::GameObject* child : smile.gameObject().Children()) {
        if (child->Name() == "Face") {
            return *child->GetComponent<Platform::UI::Image>();
        }
    }
    // Throwing makes a test fail with a clear message, where a null reference would crash it.
    throw std::logic_error("a smile without its face");
}

Node UserNode(const std::string& uid, const std::string& name, const std::string& platform = "") {
    // The row is read by position: uid, name, then four numbers the tests do not vary, and the
    // platform last.
    return Node(Node::Array{uid, name, 1, 1, 1, 0, platform});
}

Node ChatNode(const ChatRow& row) {
    return row.ToNode();
}

// A "list" push as the server sends it.
std::string ListText(const std::vector<Node>& users, const std::vector<ChatRow>& messages) {
    Node::Array ulist(users.begin(), users.end());
    Node::Array mlist;
    for (const ChatRow& row : messages) {
        // The order is kept as given, so a test must pass its messages newest first, as the server
        // does.
        mlist.push_back(ChatNode(row));
    }
    // Both arrays are written even when empty. A list that lacks them has to be spelled out by
    // hand, as one test below does.
    return Node(Node::Object{{"cmd", "list"}, {"r", "1"}, {"ulist", ulist}, {"mlist", mlist}}).ToJson();
}

// The chat panel on a canvas over a session with a scripted connection, the real states, and
// pictures that arrive at once; frames are run by hand.
class ChatPanelTest : public PanelTests::PanelFixture, public testing::Test {
protected:
    explicit ChatPanelTest(bool slowPictures = false) {
        Platform::Log::SetConsoleEnabled(false);
        // Set before the panel is constructed and opened, so that its first picture requests are
        // already held.
        Resources.Hold = slowPictures;
        auto socket = std::make_unique<TuvraClient::Network::ScriptedWebSocket>();
        // Taken before the socket moves into the session, which owns it afterwards; the fixture
        // reaches the connection through this pointer.
        _socket = socket.get();
        Session = std::make_unique<TuvraClient::Network::SessionController>(std::move(socket), "k", Logger);
        // Opened before the panel can send, because a session refuses to send while its socket is
        // not open.
        _socket->Open();
        Panel.Construct({.Session = *Session,
                         .AppFsm = States.Fsm,
                         .GameplayState = States.States.Gameplay,
                         .Async = Async,
                         .PlayerUid = [] { return std::string(OwnUid); },
                         .Input = &input,
                         .Resources = &Resources,
                         .Gifs = &Gifs});
        // Puts the machine in the chat state, so the tests that close the chat can see it change
        // to gameplay.
        States.Fsm.ChangeState(States.States.Chat);
        // Opening leaves no request behind: tests expect the first thing in Sent to be their own.
        Open();
    }

    void Open() {
        Panel.Show(true);
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(0.02f);
        }
    }
    void Receive(const std::string& text) {
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        // Xor works both ways, so scrambling with the session's own key gives what it will read
        // back as `text`. Tick then delivers it, but no frame runs here, so a rebuild is still to
        // come.
        _socket->Receive(Session->Xor(bytes));
        Session->Tick();
    }
    // Receives a list and lets the rebuild run its three frames.
    void ReceiveList(const std::vector<Node>& users, const std::vector<ChatRow>& messages) {
        Receive(ListText(users, messages));
        Frames(3);
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        for (const auto& payload : _socket->Sent) {
            const auto plain = Session->Xor(payload);
            texts.emplace_back(plain.begin(), plain.end());
        }
        // Cleared on the socket itself, so a request is not reported twice.
        _socket->Sent.clear();
        return texts;
    }
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> lines;
        // Rows come from top to bottom, which makes the last line the newest.
        for (const auto* row : Panel.MessageRows()) {
            lines.push_back(row->Text->Text());
        }
        return lines;
    }
    std::vector<std::string> Options() const {
        std::vector<std::string> options;
        for (const auto& option : Panel.UsersDropdown->Options()) {
            options.push_back(option.Text);
        }
        return options;
    }
    // Gives null when the player has no row, which is how the absence of the player's own entry is
    // checked.
    const TuvraClient::UI::Chat::UserListItem* UserRow(const std::string& uid) const {
        for (const auto* row : Panel.UserRows()) {
            if (row->Uid() == uid) {
                return row;
            }
        }
        return nullptr;
    }
    // A press and its release a frame apart, as a finger does, with the panel's frame in between.
    void Tap(const Platform::Scene::GameObject& object) {
        // Presses at a place on the canvas, not on the object directly, so the panel can judge
        // whether the press fell inside or outside an open pop-up.
        TapAt(Platform::UI::RectTransform::Of(object)->Rect().Center());
    }
    void TapAt(Platform::Scene::Vector2 at) {
        Down(at);
        Frames(1);
        Up(at);
        Frames(1);
    }
    void Write(const std::string& text) { Panel.MessageInput->SetText(text); }
    static std::string Request(const std::string& text, std::optional<std::string> tid) {
        // Expected texts are built with the request type itself, so tests compare whole messages
        // without repeating their layout. No `tid` means the common chat.
        TuvraClient::Network::Requests::ChatMessageRequest request;
        request.msg = text;
        request.tid = std::move(tid);
        return request.ToString();
    }

    DiscardingLogger Logger;
    FsmTest::StatesHarness States;
    // Declared after Logger, which it is given by reference, so the session is destroyed first.
    std::unique_ptr<TuvraClient::Network::SessionController> Session;
    InstantResources Resources;
    InstantGifs Gifs;
    Platform::Scene::AsyncProvider& Async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    ChatPanel& Panel = ChatPanel::Create(canvas.gameObject());
    TuvraClient::Network::ScriptedWebSocket* _socket = nullptr;
};

// --- the text rules ------------------------------------------------------------------------------

struct FormatCase {
    const char* Name;
    ChatRow Row;
    std::string Shown;
};

TEST(ChatTextTest, EachRowTakesTheFormatOfItsDirection) {
    // Row fields are id, time, text, sender's uid and name, then recipient's uid and name; a
    // recipient of "0" means everybody. Blue marks a private line to the player and green one from
    // the player. The rest are red with the sender's name, including a private line between two
    // others.
    const std::vector<FormatCase> cases = {
        {"private to the player",
         {"1", "12:05", "hi", "101", "mage", OwnUid, "hero"},
         "[12:05] <color=blue>[Private from mage]</color>: hi"},
        {"private from the player",
         {"2", "12:06", "yo", OwnUid, "hero", "101", "mage"},
         "[12:06] <color=green>[Private to mage]</color>: yo"},
        {"public from another",
         {"3", "12:07", "all", "101", "mage", "0", ""},
         "[12:07] <color=red>mage</color>: all"},
        {"public from the player",
         {"4", "12:08", "me", OwnUid, "hero", "0", ""},
         "[12:08] <color=red>hero</color>: me"},
        {"private between two others",
         {"5", "12:09", "psst", "101", "mage", "102", "rogue"},
         "[12:09] <color=red>mage</color>: psst"},
    };
    for (const FormatCase& item : cases) {
        EXPECT_EQ(ChatText::FormatLine(item.Row, OwnUid), item.Shown) << item.Name;
    }
}

TEST(ChatTextTest, EntityFormsAreDecodedOnceInTheirOrder) {
    // In the raw literal, backslash and n are two characters that become one line break. "&amp;"
    // is not among the decoded forms, so that text comes through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&lt;b&gt;word&lt;/b&gt;", "<b>word</b>"},
        {"say &quot;hi&quot;", "say \"hi\""},
        {R"(one\ntwo)", "one\ntwo"},
        {"salt &#38; pepper", "salt & pepper"},
        // "#38;" goes last: what it leaves is not decoded again.
        {"&#38;lt;", "&lt;"},
        {"&amp;lt; stays", "&amp;lt; stays"},
        {"plain <sprite=3>", "plain <sprite=3>"},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(ChatText::DecodeHtml(text), decoded) << text;
    }
}

TEST(ChatTextTest, TheCutKeepsWholeLettersWithinTheUnitLimit) {
    // The limit is 250 UTF-16 units; plain letters count one each, so 50 of the 300 are cut.
    EXPECT_EQ(ChatText::CutToUtf16Units(std::string(300, 'a')), std::string(250, 'a'));
    std::string cyrillic;
    for (int i = 0; i < 260; ++i) {
        // Two bytes in UTF-8 but one UTF-16 unit. 260 letters are cut to 250, which is 500 bytes,
        // so a cut that counted bytes would keep only 125.
        cyrillic += "ж";
    }
    EXPECT_EQ(ChatText::CutToUtf16Units(cyrillic).size(), 500u) << "250 letters of two bytes";
    // A letter outside the basic plane counts two units and is never split.
    EXPECT_EQ(ChatText::CutToUtf16Units(std::string(249, 'a') + "🙂"), std::string(249, 'a'));
    // Here 248 + 2 = 250 units fit exactly, so the emoji stays and the "b" goes. In the case
    // above, 249 + 2 = 251 is one too many, and the emoji is dropped whole.
    EXPECT_EQ(ChatText::CutToUtf16Units(std::string(248, 'a') + "🙂b"), std::string(248, 'a') + "🙂");
    EXPECT_TRUE(ChatText::IsBlank(" \t\n "));
    EXPECT_TRUE(ChatText::IsBlank(""));
    EXPECT_FALSE(ChatText::IsBlank("  .  "));
}

// --- the lists -----------------------------------------------------------------------------------

TEST_F(ChatPanelTest, AnEmptyListShowsNoLinesAndOnlyTheCommonChat) {
    // Even an empty list leaves one option, because the common chat at index 0 belongs to the
    // panel and not to the list.
    ReceiveList({}, {});
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_TRUE(Panel.UserRows().empty());
    EXPECT_EQ(Options(), std::vector<std::string>{"Чат"});
    EXPECT_EQ(Panel.UsersDropdown->Value(), 0);
}

TEST_F(ChatPanelTest, AListWithoutItsArraysCountsAsEmpty) {
    // Fills both lists first, so the next message has something to clear.
    ReceiveList({UserNode("101", "mage")}, {{"1", "t", "m", "101", "mage", "0", ""}});
    Receive(R"({"cmd":"list","r":"1"})");
    Frames(3);
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_EQ(Options(), std::vector<std::string>{"Чат"});
}

// A row that cannot be read ends its list there, with a log line: the rows before it are shown.
TEST_F(ChatPanelTest, ABadRowKeepsTheRowsBeforeIt) {
    // Among the users, "broken" stands second, so the mage stays and the readable rogue after it
    // is lost. In the messages the second row has two fields, too few to read, and the line before
    // it stays.
    Receive(
        R"({"cmd":"list","r":"1","ulist":[["101","mage",1,1,1,0,"web"],"broken",["102","rogue",1,1,1,0,""]],)"
        R"("mlist":[["2","12:06","newer","101","mage","0",""],["1","12:05"]]})");
    Frames(3);
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"[12:06] <color=red>mage</color>: newer"});
    EXPECT_EQ(Options(), (std::vector<std::string>{"Чат", "mage"}));
}

// The server sends the newest line first; the panel shows the newest at the bottom, scrolled there,
// each row decoded (an entity-form bold tag shows as bold), stacked 10 apart.
TEST_F(ChatPanelTest, ALineShowsDecodedWithTheNewestAtTheBottom) {
    ReceiveList(
        {UserNode(OwnUid, "hero"), UserNode("101", "mage", "web"), UserNode("102", "rogue", "android")},
        {{"3", "12:07", "&lt;b&gt;жирный&lt;/b&gt; текст", "101", "mage", OwnUid, "hero"},
         {"2", "12:06", "second", "102", "rogue", "0", ""},
         {"1", "12:05", "first", OwnUid, "hero", "0", ""}});

    // The reverse of the order received: id 1 on top, id 3 at the bottom.
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{
                                "[12:05] <color=red>hero</color>: first",
                                "[12:06] <color=red>rogue</color>: second",
                                "[12:07] <color=blue>[Private from mage]</color>: <b>жирный</b> текст",
                            }));
    // Looks at the parsed runs, not the source text, to prove that the decoded tag takes effect:
    // one run must be bold and hold exactly the tagged word.
    const Platform::UI::RichText& bold = *Panel.MessageRows().back()->Text;
    bool boldWord = false;
    for (const auto& run : bold.Runs()) {
        EXPECT_EQ(run.Text.find("&lt;"), std::string::npos);
        boldWord = boldWord || (run.Bold && run.Text == "жирный");
    }
    EXPECT_TRUE(boldWord);

    const auto rows = Panel.MessageRows();
    // Adds up the heights and gaps of the rows above. Each row hangs at minus that sum, as y grows
    // upwards and the rows go down.
    float expected = 0.0f;
    for (const auto* row : rows) {
        const auto* rect = Platform::UI::RectTransform::Of(row->gameObject());
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -expected);
        EXPECT_FLOAT_EQ(rect->Size().y, row->ItemHeight());
        expected += row->ItemHeight() + ChatPanel::Spacing;
    }
    // The sum also includes a gap after the last row, and the content is as tall as that.
    EXPECT_FLOAT_EQ(Panel.MessagesContent->Size().y, expected);
}

TEST_F(ChatPanelTest, ALongHistoryIsScrolledToItsNewestLine) {
    std::vector<ChatRow> rows;
    for (int i = 40; i > 0; --i) {
        rows.push_back({std::to_string(i), "12:00", "line " + std::to_string(i), "101", "mage", "0", ""});
    }
    ReceiveList({}, rows);
    // The content must be taller than the view, or the scroll position checked next would prove
    // nothing.
    ASSERT_GT(Panel.MessagesContent->Size().y,
              Platform::UI::RectTransform::Of(Panel.MessagesScrollRect->gameObject())->Size().y);
    // Zero is the bottom end of the scroll, where the newest line lies.
    EXPECT_FLOAT_EQ(Panel.MessagesScrollRect->VerticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(ShownLines().back(), "[12:00] <color=red>mage</color>: line 40");
}

TEST_F(ChatPanelTest, ThePlayersOwnEntryIsNeitherOfferedNorListed) {
    // The player's own entry stands second, so leaving it out must also move the rogue and the
    // bard up by one option.
    ReceiveList({UserNode("101", "mage", "web"), UserNode(OwnUid, "hero"),
                 UserNode("102", "rogue", "android"), UserNode("103", "bard", "ios")},
                {});
    EXPECT_EQ(Options(), (std::vector<std::string>{"Чат", "mage", "rogue", "bard"}));
    ASSERT_EQ(Panel.UserRows().size(), 3u);
    EXPECT_EQ(UserRow(OwnUid), nullptr);
    ASSERT_NE(UserRow("102"), nullptr);
    EXPECT_EQ(UserRow("102")->Text->Text(), "rogue");
    EXPECT_EQ(UserRow("102")->gameObject().Name(), "User_102");
    // Each option shows the mark of the player's platform.
    const auto& options = Panel.UsersDropdown->Options();
    // The common chat has no mark. Web takes picture 1, android 2 and ios 0, so the pictures
    // follow the platform and not the order of the players.
    EXPECT_TRUE(options[0].Picture.IsEmpty());
    EXPECT_EQ(options[1].Picture, Panel.PlatformImages[1]);
    EXPECT_EQ(options[2].Picture, Panel.PlatformImages[2]);
    EXPECT_EQ(options[3].Picture, Panel.PlatformImages[0]);
    // These two checks give the ones above their weight: with empty or identical pictures the
    // comparisons would pass whatever the mapping was.
    EXPECT_FALSE(Panel.PlatformImages[1].IsEmpty());
    EXPECT_NE(Panel.PlatformImages[1], Panel.PlatformImages[2]);
}

TEST_F(ChatPanelTest, AListArrivingWhileHiddenIsShownAtTheNextOpening) {
    Panel.Show(false);
    Receive(ListText({UserNode("101", "mage")}, {{"1", "12:05", "while away", "101", "mage", "0", ""}}));
    // Frames run while the panel is hidden, to show that no rows are built meanwhile. The message
    // is stored all the same, and the next opening builds its row.
    Frames(3);
    EXPECT_TRUE(Panel.MessageRows().empty());
    EXPECT_EQ(Panel.Messages().size(), 1u);
    Open();
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"[12:05] <color=red>mage</color>: while away"});
    EXPECT_EQ(Panel.UserRows().size(), 1u);
}

// A plain chat line makes the panel ask for the whole list and the overlay blink; a relayed user
// message (a record in `msg`) is not the chat's.
TEST_F(ChatPanelTest, APlainChatNoticeAsksForTheListAndRaisesTheBlink) {
    int blinks = 0;
    Panel.ChatMsgReceived.Subscribe([&] { ++blinks; });
    // The request expected after each chat notice, the same text each time.
    const std::string list = TuvraClient::Network::Requests::ListRequest().ToString();
    struct NoticeCase {
        const char* Text;
        bool IsChat;
    };
    // Two notices count as chat: a plain text under "cmd", and one under "a" with r 1. An object
    // in `msg`, a refusal with r 0 and another command must each leave both the socket and the
    // blink alone.
    for (const NoticeCase& item : {NoticeCase{R"({"cmd":"msg","msg":"hello"})", true},
                                   NoticeCase{R"({"a":"msg","r":"1","msg":"hello"})", true},
                                   NoticeCase{R"({"cmd":"msg","fid":"101","msg":{"act":"upd"}})", false},
                                   NoticeCase{R"({"a":"msg","r":"0","err":"no such player"})", false},
                                   NoticeCase{R"({"cmd":"room","msg":"hello"})", false}}) {
        // The counter runs on through the cases, so each is judged by how much it adds.
        const int before = blinks;
        Receive(item.Text);
        // No frame has run since the message, so the request goes out during delivery itself.
        EXPECT_EQ(Sent(), item.IsChat ? std::vector<std::string>{list} : std::vector<std::string>{})
            << item.Text;
        EXPECT_EQ(blinks, before + (item.IsChat ? 1 : 0)) << item.Text;
    }
}

// --- sending -------------------------------------------------------------------------------------

TEST_F(ChatPanelTest, TheWrittenTextGoesToTheChosenRecipientAndTheFieldEmpties) {
    ReceiveList({UserNode("101", "mage"), UserNode("102", "rogue")}, {});
    Write("to all");
    ClickOn(Panel.SendButton->gameObject());
    EXPECT_EQ(Sent(), std::vector<std::string>{Request("to all", std::nullopt)});
    EXPECT_EQ(Panel.MessageInput->Text(), "");

    // Option 0 is the common chat, so the players start at 1 and this one is the rogue.
    Panel.UsersDropdown->SetValue(2);
    Write("to rogue");
    ClickOn(Panel.SendButton->gameObject());
    EXPECT_EQ(Sent(), std::vector<std::string>{Request("to rogue", "102")});
    EXPECT_TRUE(Panel.Messages().empty()) << "the sent line waits for the server's list";

    // A user row's button writes to its player whatever the drop-down shows.
    ClickOn(Panel.UsersButton->gameObject());
    // The drop-down still stands on the rogue, so a message to 101 can only come from the row's
    // own button.
    Write("to mage");
    ClickOn(UserRow("101")->SendPrivateButton->gameObject());
    EXPECT_EQ(Sent(), std::vector<std::string>{Request("to mage", "101")});
}

TEST_F(ChatPanelTest, BlankTextIsKeptUnsentAndLongTextIsCut) {
    Write("    ");
    Panel.SendMsg();
    EXPECT_TRUE(Sent().empty());
    // Text that is not sent stays in the field; a sent one empties it.
    EXPECT_EQ(Panel.MessageInput->Text(), "    ");

    Write(std::string(300, 'x'));
    // Calls the panel's send directly, so the limit is checked apart from the button.
    Panel.SendMsg();
    EXPECT_EQ(Sent(), std::vector<std::string>{Request(std::string(250, 'x'), std::nullopt)});
}

// The choice survives a new list by the player it names; when that player has gone it falls back to
// the common chat: never to whoever takes the old place, never past the end of the options.
TEST_F(ChatPanelTest, TheRecipientSurvivesAListOnlyAsTheSamePlayer) {
    ReceiveList({UserNode("101", "mage"), UserNode("102", "rogue")}, {});
    Panel.UsersDropdown->SetValue(2);

    // The bard joins at the front and pushes the rogue from option 2 to option 3. A choice kept by
    // index would now point at the mage.
    ReceiveList({UserNode("103", "bard"), UserNode("101", "mage"), UserNode("102", "rogue")}, {});
    EXPECT_EQ(Panel.UsersDropdown->SelectedOption()->Text, "rogue");
    Write("still rogue");
    Panel.SendMsg();
    EXPECT_EQ(Sent(), std::vector<std::string>{Request("still rogue", "102")});

    // The rogue leaves; the bard now stands where the rogue stood.
    ReceiveList({UserNode("101", "mage"), UserNode("103", "bard")}, {});
    // Option 2 exists again, but it is the bard's. Keeping the index would send a private message
    // to the wrong player.
    EXPECT_EQ(Panel.UsersDropdown->Value(), 0);
    Write("now public");
    Panel.SendMsg();
    EXPECT_EQ(Sent(), std::vector<std::string>{Request("now public", std::nullopt)});

    // Everybody leaves while a player is chosen.
    Panel.UsersDropdown->SetValue(2);
    ReceiveList({}, {});
    // One option is left, so the old index 2 would lie past the end.
    EXPECT_EQ(Panel.UsersDropdown->Value(), 0);
    EXPECT_EQ(Options(), std::vector<std::string>{"Чат"});
}

// Two players of one name: the message goes to the one whose option is chosen.
TEST_F(ChatPanelTest, PlayersSharingANameAreToldApartByTheirOption) {
    ReceiveList({UserNode("101", "twin"), UserNode("102", "twin")}, {});
    // Both options read "twin"; the index is what tells them apart, and option 2 belongs to 102.
    Panel.UsersDropdown->SetValue(2);
    Write("to the second");
    Panel.SendMsg();
    EXPECT_EQ(Sent(), std::vector<std::string>{Request("to the second", "102")});
    ReceiveList({UserNode("101", "twin"), UserNode("102", "twin")}, {});
    // The same list again must leave the choice on the second twin, where a search by name alone
    // would stop at the first.
    EXPECT_EQ(Panel.UsersDropdown->Value(), 2);
    // The second leaves: the same name is still shown, for the first.
    ReceiveList({UserNode("101", "twin")}, {});
    // The chosen player has gone but the name is still offered, so the choice moves to the option
    // of that name and not to the common chat. The message below then goes to 101.
    EXPECT_EQ(Panel.UsersDropdown->Value(), 1);
    Write("to the first");
    Panel.SendMsg();
    EXPECT_EQ(Sent(), std::vector<std::string>{Request("to the first", "101")});
}

// --- the pop-ups and the smiles ------------------------------------------------------------------

TEST_F(ChatPanelTest, TwentySmilesLieInRowsOfEightAndShowTheirPictures) {
    ASSERT_EQ(Panel.SmileButtons().size(), 20u);
    ASSERT_EQ(Panel.SmileSprites.size(), 20u);
    // Counts the smiles at each height. Exact float keys work here because the expected heights
    // are whole numbers.
    std::map<float, int> perRow;
    for (std::size_t i = 0; i < 20; ++i) {
        const auto* rect = Platform::UI::RectTransform::Of(Panel.SmileButtons()[i]->gameObject());
        // Columns lie 150 apart and start again after eight: smile 9 is in column 1 at x 150.
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, static_cast<float>(i % 8) * 150.0f) << i;
        ++perRow[rect->AnchoredPosition().y];
        EXPECT_EQ(FaceOf(*Panel.SmileButtons()[i]).Picture(), Panel.SmileSprites[i]) << i;
        EXPECT_FALSE(Panel.SmileSprites[i].IsEmpty()) << i;
    }
    // 20 smiles fill two rows of eight and leave four for the third; each row lies 150 below the
    // one before.
    EXPECT_EQ(perRow, (std::map<float, int>{{0.0f, 8}, {-150.0f, 8}, {-300.0f, 4}}));
    // The smiles are the first pictures asked for, in number order, so entry 19 is the last of
    // them.
    EXPECT_EQ(Resources.Asked.front(), "pics/smile_00.png");
    EXPECT_EQ(Resources.Asked[19], "pics/smile_19.png");

    // The lines share the smiles: a tag in a message shows the same picture.
    ReceiveList({}, {{"1", "12:05", "<sprite=4>", "101", "mage", "0", ""}});
    const auto& sheet = Panel.MessageRows().front()->Text->Sprites();
    ASSERT_NE(sheet, nullptr);
    // The number in the tag is an index into the sheet, the same one that picks the smile's
    // button.
    EXPECT_EQ(sheet->at(4), Panel.SmileSprites[4]);
}

TEST_F(ChatPanelTest, ASmilePressedInsideItsPopupIsAddedAndAPressOutsideClosesIt) {
    Tap(Panel.SmilesButton->gameObject());
    ASSERT_TRUE(Panel.SmilesPanel->ActiveSelf());
    Write("hi ");
    // A press adds the tag with the button's index at the end of the text. Two presses in a row
    // show that the pop-up stays open after the first.
    Tap(Panel.SmileButtons()[3]->gameObject());
    Tap(Panel.SmileButtons()[17]->gameObject());
    EXPECT_EQ(Panel.MessageInput->Text(), "hi <sprite=3><sprite=17>");
    EXPECT_TRUE(Panel.SmilesPanel->ActiveSelf());

    // On the message view, beside the pop-up.
    TapAt({300.0f, 800.0f});
    // The press outside closes the pop-up and adds nothing to the text.
    EXPECT_FALSE(Panel.SmilesPanel->ActiveSelf());
    EXPECT_EQ(Panel.MessageInput->Text(), "hi <sprite=3><sprite=17>");
}

TEST_F(ChatPanelTest, ThePlayersPopupClosesOnAPressOutsideAndEveryOpeningStartsClosed) {
    ReceiveList({UserNode("101", "mage")}, {});
    Tap(Panel.UsersButton->gameObject());
    ASSERT_TRUE(Panel.UsersPanel->ActiveSelf());
    Tap(UserRow("101")->gameObject());
    EXPECT_TRUE(Panel.UsersPanel->ActiveSelf()) << "a press on a row is inside";
    // The send button lies outside the pop-up, so pressing it closes the list of players.
    Tap(Panel.SendButton->gameObject());
    EXPECT_FALSE(Panel.UsersPanel->ActiveSelf());

    Tap(Panel.UsersButton->gameObject());
    Tap(Panel.SmilesButton->gameObject());
    // Hidden right after the pop-up buttons were pressed, so an open pop-up would show up again if
    // opening did not reset it.
    Panel.Show(false);
    Open();
    EXPECT_FALSE(Panel.UsersPanel->ActiveSelf());
    EXPECT_FALSE(Panel.SmilesPanel->ActiveSelf());
}

class ChatPanelSlowPicturesTest : public ChatPanelTest {
protected:
    // Runs the whole fixture with the pictures held, so the panel is built and opened before any
    // of them arrives.
    ChatPanelSlowPicturesTest() : ChatPanelTest(true) {}
};

// Pictures still on their way when the first list comes: the options and smiles take them on arrival,
// and the choice stays.
TEST_F(ChatPanelSlowPicturesTest, PicturesArrivingAfterTheListReachTheOptionsAndSmiles) {
    ReceiveList({UserNode("101", "mage", "web"), UserNode("102", "rogue", "android")}, {});
    // Chosen before the pictures come, to show that updating the options does not reset the
    // choice.
    Panel.UsersDropdown->SetValue(2);
    EXPECT_TRUE(Panel.UsersDropdown->Options()[1].Picture.IsEmpty());
    EXPECT_TRUE(FaceOf(*Panel.SmileButtons()[5]).Picture().IsEmpty());

    // The options are already built by now, so the pictures have to be put into existing ones.
    Resources.Release();
    // Taken after the release, so that it refers to the options as they stand once the pictures
    // are in.
    const auto& options = Panel.UsersDropdown->Options();
    EXPECT_FALSE(options[1].Picture.IsEmpty());
    EXPECT_EQ(options[1].Picture, Panel.PlatformImages[1]);
    EXPECT_EQ(options[2].Picture, Panel.PlatformImages[2]);
    EXPECT_EQ(Panel.UsersDropdown->Value(), 2);
    EXPECT_FALSE(FaceOf(*Panel.SmileButtons()[5]).Picture().IsEmpty());
    EXPECT_EQ(FaceOf(*Panel.SmileButtons()[5]).Picture(), Panel.SmileSprites[5]);
}

TEST_F(ChatPanelTest, CloseGoesBackToTheWorld) {
    ClickOn(Panel.CloseButton->gameObject());
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);
}

TEST_F(ChatPanelTest, EscapeClosesTheChatAsItsCloseButtonDoes) {
    // The message field has not been clicked, so the key reaches the panel with nothing being
    // typed.
    Key(Platform::Input::Key::Escape);
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);
}

TEST_F(ChatPanelTest, EnterInTheMessageFieldSendsAsTheSendButtonDoes) {
    EXPECT_EQ(Panel.MessageInput->Placeholder(), "Сообщение");
    // The click gives the field the focus, which the typed letters and Enter need in order to
    // reach it.
    ClickOn(Panel.MessageInput->gameObject());
    Type("Привет");
    Key(Platform::Input::Key::Enter);
    EXPECT_EQ(Sent(), std::vector<std::string>{Request("Привет", std::nullopt)});
    EXPECT_EQ(Panel.MessageInput->Text(), "");
}

} // namespace
