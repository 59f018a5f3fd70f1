// The chat through two client programs against the real server: the hero writes to everybody and,
// chosen in the drop-down, privately to the mage; the mage sees both formatted and answers privately
// with the button of the hero's row; a new session of the hero finds all three lines in the history.
#include "e2e/DriverRun.h"
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"
#include "platform/json/Document.h"

#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace TuvraTests {
namespace {

const TestAccount Hero{"hero", "hero123", ""};
const TestAccount Mage{"mage", "mage123", ""};

std::string LogInAndOpenChat(const TestAccount& account) {
    return "until LoginState 20\n"
           "type LoginPanel/LoginInput " +
           account.Login + "\ntype LoginPanel/PasswordInput " + account.Password +
           "\nclick LoginPanel/LoginButton\nuntil GameplayState 40\nwait 1\n"
           "click UIOverlay/ChatButton\nuntil UIChatState 5\nwait 1\nstate\n";
}

// The "chat" member of a state line.
struct ChatSeen {
    bool Present = false;
    std::vector<std::string> Lines;
    std::vector<std::string> Options;
    std::vector<std::string> UserUids;
    int Smiles = 0;
    int SmilePictures = 0;
};

std::vector<std::string> Texts(const Platform::Json::Value& array) {
    std::vector<std::string> texts;
    for (const auto& value : array.Elements()) {
        texts.push_back(value.AsText());
    }
    return texts;
}

ChatSeen Read(const std::string& line) {
    const auto document = Platform::Json::Document::Parse(line);
    ChatSeen seen;
    const auto chat = document.Root().Find("chat");
    if (!chat) {
        return seen;
    }
    seen.Present = true;
    seen.Lines = Texts(*chat->Find("lines"));
    seen.Options = Texts(*chat->Find("options"));
    for (const auto& user : chat->Find("users")->Elements()) {
        seen.UserUids.push_back(user.Find("uid")->AsText());
    }
    seen.Smiles = static_cast<int>(chat->Find("smiles")->AsInteger());
    seen.SmilePictures = static_cast<int>(chat->Find("smilePictures")->AsInteger());
    return seen;
}

// The lines with their "[HH:MM] " stamps checked and taken off.
std::vector<std::string> Unstamped(const std::vector<std::string>& lines) {
    static const std::regex Stamp(R"(^\[\d\d:\d\d\] )");
    std::vector<std::string> bare;
    for (const std::string& line : lines) {
        EXPECT_TRUE(std::regex_search(line, Stamp)) << line;
        bare.push_back(std::regex_replace(line, Stamp, ""));
    }
    return bare;
}

std::string UidOf(const ServerProcess& server, const TestAccount& account) {
    TestClient client(server);
    if (!client.Connect()) {
        return {};
    }
    return client.LoginAs(account.Login, account.Password);
}

TEST(ChatEndToEndTest, PublicAndPrivateLinesArriveFormattedAndStayInTheHistory) {
    ServerProcess server(ServerProcess::Options{.Accounts = {Hero, Mage}});
    const std::string heroUid = UidOf(server, Hero);
    const std::string mageUid = UidOf(server, Mage);
    ASSERT_FALSE(heroUid.empty());
    ASSERT_FALSE(mageUid.empty());

    // The hero writes once the mage is in; the mage looks once the hero has written, then answers.
    const std::string hero = LogInAndOpenChat(Hero) +
                             "wait 12\nstate\n"
                             "type ChatPanel/MessageInput Привет всем!\nclick ChatPanel/SendButton\nwait 1\n"
                             "select ChatPanel/UsersDropdown 1\n"
                             "type ChatPanel/MessageInput &lt;b&gt;тайна&lt;/b&gt; для мага\n"
                             "click ChatPanel/SendButton\nwait 10\nstate\n";
    const std::string mage = LogInAndOpenChat(Mage) +
                             "wait 13\nstate\ntype ChatPanel/MessageInput Спасибо!\n"
                             "click ChatPanel/UsersButton\n"
                             "click ChatPanel/User_" +
                             heroUid + "/SendPrivateButton\nwait 2\nstate\n";

    ClientRun heroRun;
    ClientRun mageRun;
    std::optional<std::thread> magePlays;
    heroRun = RunScript(
        server, hero, {.Fast = false, .OnState = [&](const std::string&) {
                           if (!magePlays) {
                               magePlays.emplace([&] { mageRun = RunScript(server, mage, {.Fast = false}); });
                           }
                       }});
    if (magePlays) {
        magePlays->join();
    }
    ASSERT_EQ(heroRun.Status, 0) << heroRun.Errors;
    ASSERT_TRUE(magePlays);
    ASSERT_EQ(mageRun.Status, 0) << mageRun.Errors;
    ASSERT_EQ(heroRun.States.size(), 3u);
    ASSERT_EQ(mageRun.States.size(), 3u);

    // The hero's drop-down offered the mage, and the smiles were there with their pictures.
    const ChatSeen heroBefore = Read(heroRun.States[1]);
    ASSERT_TRUE(heroBefore.Present);
    EXPECT_EQ(heroBefore.Options, (std::vector<std::string>{"Чат", "mage"}));
    EXPECT_EQ(heroBefore.UserUids, std::vector<std::string>{mageUid});
    EXPECT_EQ(heroBefore.Smiles, 20);
    EXPECT_EQ(heroBefore.SmilePictures, 20);

    const std::string heroPublic = "<color=red>hero</color>: Привет всем!";
    const std::vector<std::string> mageSaw = Unstamped(Read(mageRun.States[1]).Lines);
    EXPECT_EQ(mageSaw, (std::vector<std::string>{
                           heroPublic,
                           "<color=blue>[Private from hero]</color>: <b>тайна</b> для мага",
                       }));
    const std::vector<std::string> heroSaw = Unstamped(Read(heroRun.States[2]).Lines);
    const std::vector<std::string> heroExpected{
        heroPublic,
        "<color=green>[Private to mage]</color>: <b>тайна</b> для мага",
        "<color=blue>[Private from mage]</color>: Спасибо!",
    };
    EXPECT_EQ(heroSaw, heroExpected);
    EXPECT_EQ(Unstamped(Read(mageRun.States[2]).Lines).back(),
              "<color=green>[Private to hero]</color>: Спасибо!");

    // A new session of the hero: the same lines from the server's history.
    const ClientRun again = RunScript(server, LogInAndOpenChat(Hero), {.Fast = false});
    ASSERT_EQ(again.Status, 0) << again.Errors;
    ASSERT_EQ(again.States.size(), 1u);
    EXPECT_EQ(Unstamped(Read(again.States[0]).Lines), heroExpected);
}

} // namespace
} // namespace TuvraTests
