// Magic through the client program's own screens against the real server: spells from the magic book
// cast in a battle at a cell and at the enemy, and a teleport that reloads the game scene, which logs
// in again and starts in the town.
#include "e2e/DriverRun.h"
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"
#include "network/APIResponse.h"
#include "network/responses/AuthResponse.h"
#include "platform/json/Document.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace TuvraTests {
namespace {

const TestAccount Hero{"hero", "hero123", ""};
const TestAccount Mage{"mage", "mage123", ""};

std::string LogIn(const TestAccount& account) {
    return "until LoginState 20\ntype LoginPanel/LoginInput " + account.Login +
           "\ntype LoginPanel/PasswordInput " + account.Password +
           "\nclick LoginPanel/LoginButton\nuntil GameplayState 40\nwait 2\n";
}

// From the battle screen to the magic book, where the row `row` is cast; back on the battle screen the
// spell waits for its target.
std::string CastFromMagicBook(int row) {
    return "click BattlePanel/MagicButton\nuntil UIMagicState 10\nwait 1\nclick MagicPanel/MagicBookButton\n"
           "state\nclick MagicPanel/Content/" +
           std::to_string(row) + "/CastButton\nuntil BattleState 10\n";
}

// The uid the account logs in with.
std::string UidOf(const ServerProcess& server, const TestAccount& account) {
    TestClient probe(server);
    if (!probe.Connect()) {
        throw std::runtime_error("no connection");
    }
    return probe.LoginAs(account.Login, account.Password);
}

Platform::Json::Document Parse(const std::string& line) {
    return Platform::Json::Document::Parse(line);
}

std::string Text(const Platform::Json::Value& value, const char* key) {
    const auto member = value.Find(key);
    return member && !member->IsNull() ? member->AsText() : std::string();
}

// The health the battle screen shows for its second fighter, the opponent.
std::string OpponentHealth(const std::string& line) {
    const auto document = Parse(line);
    const auto battle = document.Root().Find("battle");
    if (!battle) {
        return "no battle";
    }
    std::vector<Platform::Json::Value> fighters;
    for (const auto& fighter : battle->Find("fighters")->Elements()) {
        fighters.push_back(fighter);
    }
    return fighters.size() < 2 ? "none" : Text(fighters[1], "health");
}

TEST(MagicEndToEndTest, SpellsOfTheMagicBookAreCastInABattleAtACellAndAtTheEnemy) {
    ServerProcess::Options options;
    options.Accounts = {Hero, Mage};
    options.BattleRoundSeconds = 40;
    ServerProcess server(options);
    const std::string heroUid = UidOf(server, Hero);
    TestClient mage(server);
    ASSERT_TRUE(mage.Connect());
    const std::string mageUid = mage.LoginAs(Mage.Login, Mage.Password);

    // The mage attacks and so stands on the attacker's cell (2, 2). The hero aims the fire at the cell
    // by tapping the mage standing on it, then the lightning at the mage.
    const std::string script = LogIn(Hero) + "until BattleState 30\nwait 1\nstate\n" + CastFromMagicBook(0) +
                               "click UIBattleVisualizer/Fighter_" + mageUid + "\nwait 1.5\nstate\n" +
                               CastFromMagicBook(1) + "click UIBattleVisualizer/Fighter_" + mageUid +
                               "\nwait 1.5\nstate\n";
    ClientRun run;
    std::thread hero([&] { run = RunScript(server, script, {.Fast = false}); });
    const std::string attack = R"({"cmd":"attack","tid":")" + heroUid + R"(","ch":"1"})";
    bool attacked = false;
    for (int attempt = 0; attempt < 60 && !attacked; ++attempt) {
        mage.Send(attack);
        const auto answer = mage.AwaitAnswer("attack");
        attacked = answer && TuvraClient::Network::APIResponse::GetResponseObject(*answer).Success();
        if (!attacked) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    hero.join();
    ASSERT_TRUE(attacked) << "the hero never came in within reach";
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 5u);

    EXPECT_EQ(OpponentHealth(run.States[0]), "100");
    // The magic book as the server fills it for a player in a battle.
    const auto book = Parse(run.States[1]);
    const auto magic = book.Root().Find("magic");
    ASSERT_TRUE(magic) << run.States[1];
    EXPECT_EQ(Text(*magic, "tab"), "magicBook");
    std::vector<std::string> rows;
    for (const auto& row : magic->Find("rows")->Elements()) {
        rows.push_back(Text(row, "text"));
        if (rows.size() <= 2) {
            EXPECT_TRUE(row.Find("cast")->AsBool()) << rows.back();
        }
    }
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "Огненный дождь");
    EXPECT_EQ(rows[1], "Молния");
    EXPECT_EQ(OpponentHealth(run.States[2]), "88") << "the fire at the mage's cell";
    EXPECT_EQ(OpponentHealth(run.States[4]), "78") << "the lightning at the mage";
    const auto last = Parse(run.States[4]);
    EXPECT_NE(Text(*last.Root().Find("battle"), "log").find("«Молния»"), std::string::npos);
}

TEST(MagicEndToEndTest, ATeleportToSrednemorjeReloadsTheSceneAndThePlayerLogsInThere) {
    ServerProcess::Options options;
    options.Accounts = {Hero};
    ServerProcess server(options);
    const std::string script = LogIn(Hero) +
                               "state\nclick UIOverlay/AbilsButton\nuntil UIAbilsState 10\nwait 1\nstate\n"
                               "click AbilsPanel/Content/0/CastButton\nwait 0.5\nstate\n"
                               "click Dialog/Среднеморье\nwait 2\nuntil GameplayState 40\nwait 3\nstate\n";
    const ClientRun run = RunScript(server, script, {.Fast = false});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 4u);

    const auto abilities = Parse(run.States[1]);
    const auto panel = abilities.Root().Find("abilities");
    ASSERT_TRUE(panel) << run.States[1];
    const auto first = *panel->Find("rows")->Elements().begin();
    EXPECT_EQ(Text(first, "text"), "Телепорт");
    EXPECT_EQ(Text(first, "path"), "AbilsPanel/Content/0/CastButton");

    const auto selector = Parse(run.States[2]);
    std::vector<std::string> buttons;
    for (const auto& dialog : selector.Root().Find("dialogs")->Elements()) {
        if (Text(dialog, "text") == "Телепорт") {
            for (const auto& button : dialog.Find("buttons")->Elements()) {
                buttons.push_back(button.AsText());
            }
        }
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"Ковчег", "Среднеморье", "Утес дракона", "Отмена"}));

    // A new scene: its clock started again, it logged in by itself and the player stands in the town.
    const auto before = Parse(run.States[0]);
    const auto after = Parse(run.States[3]);
    EXPECT_EQ(Text(after.Root(), "state"), "GameplayState");
    EXPECT_LT(after.Root().Find("time")->AsFloat64(), before.Root().Find("time")->AsFloat64() + 5.0)
        << "the scene was not loaded anew";
    const auto player = after.Root().Find("player");
    EXPECT_EQ(player->Find("map")->AsInteger(), 0);
    std::vector<double> position;
    for (const auto& value : player->Find("position")->Elements()) {
        position.push_back(value.AsFloat64());
    }
    ASSERT_EQ(position.size(), 3u);
    EXPECT_NEAR(position[0], -455.0, 1.0);
    EXPECT_NEAR(position[2], -400.0, 1.0);

    TestClient check(server);
    ASSERT_TRUE(check.Connect());
    const auto answer = check.Login(Hero.Login, Hero.Password);
    ASSERT_TRUE(answer);
    const auto auth =
        TuvraClient::Network::APIResponse::GetResponseOfType<TuvraClient::Network::Responses::AuthResponse>(
            *answer);
    ASSERT_TRUE(auth.pos.has_value());
    EXPECT_EQ(auth.pos->at(1), "-455.0");
    EXPECT_EQ(auth.pos->at(3), "-400.0");
}

} // namespace
} // namespace TuvraTests
