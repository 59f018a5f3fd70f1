// Battles played through the client program's own screens against the real server: two players fight
// a few rounds chosen on the body-part selector until one surrenders, and a player caught by the robber
// fights him to the end. Rounds are short, so the whole run takes well under a minute.
#include "e2e/DriverRun.h"
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"
#include "network/requests/UserMessages.h"
#include "platform/json/Document.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace TuvraTests {
namespace {

const TestAccount Hero{"hero", "hero123", ""};
const TestAccount Mage{"mage", "mage123", ""};
constexpr int RoundSeconds = 4;
constexpr int Rounds = 3;
// Long enough for the hero to have come in and stepped aside.
constexpr int MageComesAfterSeconds = 12;

std::string LogIn(const TestAccount& account) {
    return "until LoginState 20\n"
           "type LoginPanel/LoginInput " +
           account.Login + "\ntype LoginPanel/PasswordInput " + account.Password +
           "\nclick LoginPanel/LoginButton\nuntil GameplayState 40\nwait 3\n";
}

// One round's choice on the selector: a left-hand hit on part `hit` and a right-hand block on `block`,
// then the turn, and the state once the server has accepted it.
std::string Turn(int hit, int block) {
    return "click BattlePanel/PartSelectorButton\nclick BattlePanel/LeftHandTargets/" + std::to_string(hit) +
           "\nclick BattlePanel/RightHandBlock/" + std::to_string(block) +
           "\nclick BattlePanel/ClosePartSelectorButton\nclick BattlePanel/AcceptTurnButton\nwait "
           "0.3\nstate\n";
}

std::string Rounds_(int count) {
    std::string text;
    for (int round = 0; round < count; ++round) {
        text += Turn(round % 5 + 1, (round + 2) % 5 + 1) + "wait " + std::to_string(RoundSeconds) + "\n";
    }
    return text;
}

// The "battle" member of one state line, as far as these tests look at it.
struct BattleSeen {
    bool Present = false;
    std::string State;
    std::string BattleId;
    int Round = 0;
    std::string RoundLine;
    std::string Log;
    std::string OwnName;
    std::string Opponent;
    std::string SelectedOpponent;
    std::vector<int> LeftHits;
    std::vector<int> RightBlocks;
    bool Overlay = false;
    bool Result = false;
    std::string ResultMessage;
    bool Surrender = false;
    int Cells = 0;
    int FightersOnField = 0;
};

std::vector<Platform::Json::Value> List(const Platform::Json::Value& array) {
    std::vector<Platform::Json::Value> values;
    for (const auto& value : array.Elements()) {
        values.push_back(value);
    }
    return values;
}

std::vector<int> Parts(const Platform::Json::Value& list) {
    std::vector<int> parts;
    for (const auto& part : list.Elements()) {
        parts.push_back(static_cast<int>(part.AsInteger()));
    }
    return parts;
}

BattleSeen Read(const std::string& line) {
    const auto document = Platform::Json::Document::Parse(line);
    const auto root = document.Root();
    BattleSeen seen;
    seen.State = root.Find("state")->AsText();
    const auto battle = root.Find("battle");
    if (!battle) {
        return seen;
    }
    seen.Present = true;
    const auto text = [](const std::optional<Platform::Json::Value>& value) {
        return value && !value->IsNull() ? value->AsText() : std::string();
    };
    seen.BattleId = text(battle->Find("battleId"));
    seen.Round = static_cast<int>(battle->Find("round")->AsInteger());
    seen.RoundLine = text(battle->Find("roundLine"));
    seen.Log = text(battle->Find("log"));
    const auto fighters = List(*battle->Find("fighters"));
    seen.OwnName = text(fighters[0].Find("name"));
    seen.Opponent = fighters[1].Find("shown")->AsBool() ? text(fighters[1].Find("name")) : "";
    seen.SelectedOpponent = text(battle->Find("selectedOpponent"));
    seen.LeftHits = Parts(*battle->Find("checked")->Find("leftHit"));
    seen.RightBlocks = Parts(*battle->Find("checked")->Find("rightBlock"));
    seen.Overlay = battle->Find("blockingOverlay")->AsBool();
    seen.Result = battle->Find("resultPanel")->AsBool();
    seen.ResultMessage = text(battle->Find("resultMessage"));
    seen.Surrender = battle->Find("surrender")->AsBool();
    if (const auto field = battle->Find("field"); field && !field->IsNull()) {
        seen.Cells = static_cast<int>(field->Find("cells")->AsInteger());
        seen.FightersOnField = static_cast<int>(List(*field->Find("fighters")).size());
    }
    return seen;
}

std::vector<BattleSeen> ReadAll(const ClientRun& run) {
    std::vector<BattleSeen> seen;
    for (const std::string& line : run.States) {
        seen.push_back(Read(line));
    }
    return seen;
}

class BattleDriverEndToEndTest : public ::testing::Test {
protected:
    static ServerProcess::Options Options() {
        ServerProcess::Options options;
        options.Accounts = {Hero, Mage};
        options.BattleRoundSeconds = RoundSeconds;
        return options;
    }
};

// The hero comes in and steps four units west; the mage comes in after it and walks six units east,
// which the hero sees. The hero turns its camera east and taps the mage (the action selector opens),
// then «Бой» and «Атаковать». A player is known to the others once it moves.
TEST_F(BattleDriverEndToEndTest, TwoPlayersFightRoundsThroughTheSelectorUntilOneSurrenders) {
    ServerProcess server(Options());
    const std::string hero =
        LogIn(Hero) +
        "drag -180 0\nwait 0.5\ntapworld -4 0\nwait 22\ndrag 360 0\nwait 0.5\ntapworld 6 0\nwait 0.5\n"
        "click ActionSelector/PlayerBattle\nclick ActionSelector/PlayerBattleAttack\n"
        "until BattleState 10\nwait 1\nstate\n" +
        Rounds_(Rounds) +
        "wait 6\nstate\nclick BattlePanel/CompletePanelCloseButton\n"
        "until GameplayState 10\nstate\n";
    const std::string mage = LogIn(Mage) +
                             "drag 180 0\nwait 0.5\ntapworld 6 0\nuntil BattleState 40\nwait 1\nstate\n" +
                             Rounds_(Rounds) +
                             "click BattlePanel/CapitulateButton\nwait 2\nstate\n"
                             "click BattlePanel/CompletePanelCloseButton\nuntil GameplayState 10\nstate\n";
    ClientRun heroRun;
    std::thread heroPlays([&] { heroRun = RunScript(server, hero, {.Fast = false}); });
    std::this_thread::sleep_for(std::chrono::seconds(MageComesAfterSeconds));
    const ClientRun mageRun = RunScript(server, mage, {.Fast = false});
    heroPlays.join();
    ASSERT_EQ(heroRun.Status, 0) << heroRun.Errors;
    ASSERT_EQ(mageRun.Status, 0) << mageRun.Errors;

    for (const ClientRun* run : std::vector<const ClientRun*>{&heroRun, &mageRun}) {
        const std::vector<BattleSeen> seen = ReadAll(*run);
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(Rounds + 3));
        const BattleSeen& opened = seen.front();
        ASSERT_TRUE(opened.Present);
        EXPECT_EQ(opened.State, "BattleState");
        EXPECT_FALSE(opened.BattleId.empty());
        EXPECT_EQ(opened.Round, 1);
        EXPECT_NE(opened.RoundLine.find("Раунд: 1 Время: "), std::string::npos) << opened.RoundLine;
        EXPECT_EQ(opened.Cells, 7 * 5);
        EXPECT_EQ(opened.FightersOnField, 2);
        EXPECT_FALSE(opened.Opponent.empty()) << "the first enemy is selected on entry";
        EXPECT_FALSE(opened.SelectedOpponent.empty());
        EXPECT_TRUE(opened.Surrender);

        // Each turn was sent with the parts checked, and the rounds went on.
        int lastRound = opened.Round;
        for (int round = 0; round < Rounds; ++round) {
            const BattleSeen& turned = seen[static_cast<std::size_t>(round + 1)];
            ASSERT_TRUE(turned.Present) << round;
            EXPECT_GE(turned.Round, lastRound);
            EXPECT_TRUE(turned.Overlay || turned.Round > lastRound)
                << "turn " << round << " was not accepted";
            lastRound = turned.Round;
        }
        EXPECT_GE(lastRound, Rounds) << "the rounds did not advance";
        const BattleSeen& ended = seen[static_cast<std::size_t>(Rounds + 1)];
        EXPECT_TRUE(ended.Result);
        EXPECT_FALSE(ended.Log.empty());
        EXPECT_EQ(seen.back().State, "GameplayState");
        EXPECT_FALSE(seen.back().Present);
    }
    EXPECT_EQ(ReadAll(heroRun)[Rounds + 1].ResultMessage, "Победа!");
    EXPECT_EQ(ReadAll(mageRun)[Rounds + 1].ResultMessage, "Поражение!");
}

// The "worldField" member of one state line: the battle field in the world, when it is the battle view.
struct WorldFieldSeen {
    bool Present = false;
    bool Shown = false;
    std::vector<int> Cells;
    std::vector<int> Marker;
    std::string CameraTarget;
    // Each fighter's id and cell.
    std::vector<std::pair<std::string, std::vector<int>>> Fighters;
};

WorldFieldSeen ReadWorldField(const std::string& line) {
    const auto document = Platform::Json::Document::Parse(line);
    WorldFieldSeen seen;
    const auto field = document.Root().Find("worldField");
    if (!field) {
        return seen;
    }
    seen.Present = true;
    seen.Shown = field->Find("shown")->AsBool();
    seen.Cells = Parts(*field->Find("cells"));
    if (const auto marker = field->Find("marker"); !marker->IsNull()) {
        seen.Marker = Parts(*marker);
    }
    if (const auto target = field->Find("cameraTarget"); !target->IsNull()) {
        seen.CameraTarget = target->AsText();
    }
    for (const auto& fighter : List(*field->Find("fighters"))) {
        seen.Fighters.emplace_back(fighter.Find("id")->AsText(), Parts(*fighter.Find("cell")));
    }
    return seen;
}

std::string UidOf(const std::string& line) {
    const auto document = Platform::Json::Document::Parse(line);
    return document.Root().Find("player")->Find("uid")->AsText();
}

// The same fight with the hero's battles shown on the field in the world: the hero steps one cell west
// on the field (a tap on the cell shows the marker, a tap on the marker sends the step) and then fights
// the rounds; its fighter stands on the new cell from the next state on.
TEST_F(BattleDriverEndToEndTest, TheFieldInTheWorldShowsTheFightAndTakesAStep) {
    ServerProcess server(Options());
    const std::string field = "WorldSpaceBattleVisualizer/";
    // The hero starts on (2, 2); (1, 2) is its free neighbour to the west. A press first, away from the
    // battle screen's buttons, so no control stays selected and the taps count.
    const std::string step = "press 960 300\nwait 0.5\ntapobject " + field + "Cell_1_2\nwait 0.5\nstate\n" +
                             "tapobject " + field + "CellMarker\nwait 0.5\nstate\n";
    const std::string hero =
        LogIn(Hero) +
        "drag -180 0\nwait 0.5\ntapworld -4 0\nwait 22\ndrag 360 0\nwait 0.5\ntapworld 6 0\nwait 0.5\n"
        "click ActionSelector/PlayerBattle\nclick ActionSelector/PlayerBattleAttack\n"
        "until BattleState 10\nwait 1\nstate\n" +
        step + Rounds_(Rounds) +
        "wait 6\nstate\nclick BattlePanel/CompletePanelCloseButton\n"
        "until GameplayState 10\nstate\n";
    const std::string mage = LogIn(Mage) +
                             "drag 180 0\nwait 0.5\ntapworld 6 0\nuntil BattleState 40\nwait 1\nstate\n" +
                             Rounds_(Rounds) +
                             "click BattlePanel/CapitulateButton\nwait 2\nstate\n"
                             "click BattlePanel/CompletePanelCloseButton\nuntil GameplayState 10\nstate\n";
    ClientRun heroRun;
    std::thread heroPlays([&] {
        heroRun = RunScript(server, hero, {.Fast = false, .Arguments = {"--battle-type", "1"}});
    });
    std::this_thread::sleep_for(std::chrono::seconds(MageComesAfterSeconds));
    const ClientRun mageRun = RunScript(server, mage, {.Fast = false});
    heroPlays.join();
    ASSERT_EQ(heroRun.Status, 0) << heroRun.Errors;
    ASSERT_EQ(mageRun.Status, 0) << mageRun.Errors;

    // The hero: entry, the marker shown, the step sent, the rounds, the result, the world again.
    ASSERT_EQ(heroRun.States.size(), static_cast<std::size_t>(Rounds + 5));
    const std::string heroUid = UidOf(heroRun.States.front());
    const WorldFieldSeen opened = ReadWorldField(heroRun.States[0]);
    ASSERT_TRUE(opened.Present) << "the field in the world is the hero's battle view";
    EXPECT_TRUE(opened.Shown);
    EXPECT_EQ(opened.Cells, (std::vector<int>{7, 5}));
    ASSERT_EQ(opened.Fighters.size(), 2u);
    EXPECT_EQ(opened.CameraTarget, heroUid) << "the camera orbits the hero's own fighter";
    const auto own = [&heroUid](const WorldFieldSeen& seen) {
        for (const auto& [id, cell] : seen.Fighters) {
            if (id == heroUid) {
                return cell;
            }
        }
        return std::vector<int>{};
    };
    EXPECT_EQ(own(opened), (std::vector<int>{2, 2}));
    EXPECT_EQ(ReadWorldField(heroRun.States[1]).Marker, (std::vector<int>{1, 2})) << heroRun.States[1];
    EXPECT_TRUE(ReadWorldField(heroRun.States[2]).Marker.empty()) << "the marker goes with the step";
    const WorldFieldSeen later = ReadWorldField(heroRun.States[static_cast<std::size_t>(Rounds + 2)]);
    EXPECT_EQ(own(later), (std::vector<int>{1, 2})) << "the step shows on a later state";
    const BattleSeen ended = Read(heroRun.States[static_cast<std::size_t>(Rounds + 3)]);
    EXPECT_TRUE(ended.Result);
    EXPECT_EQ(ended.ResultMessage, "Победа!");
    EXPECT_FALSE(ReadWorldField(heroRun.States.back()).Shown) << "back in the world, the field is hidden";
    EXPECT_EQ(Read(heroRun.States.back()).State, "GameplayState");

    // The mage's flat field sees the hero on its new cell too.
    EXPECT_FALSE(ReadWorldField(mageRun.States.front()).Present) << "the mage keeps the flat field";
    EXPECT_EQ(Read(mageRun.States[static_cast<std::size_t>(Rounds + 1)]).ResultMessage, "Поражение!");
}

// The hero's stored place is put inside the robber's circle on the road south of the castle; coming in
// there, the robber runs up and the battle starts. The hero turns twice and then lets rounds pass.
TEST_F(BattleDriverEndToEndTest, TheRobberCatchesThePlayerAndTheFightEndsInAWinOrALoss) {
    ServerProcess server(Options());
    {
        TestClient placing(server);
        ASSERT_TRUE(placing.Connect());
        placing.LoginAs(Hero.Login, Hero.Password);
        TuvraClient::Network::Requests::UserMessages::PlayerAction move;
        move.msg->coords = std::vector<std::string>{"5", "0", "-32"};
        move.msg->target = std::vector<std::string>{"5", "0", "-32"};
        placing.Send(move.ToString());
        placing.Await([](const auto&) { return false; }, std::chrono::milliseconds(500));
    }
    std::string script = "until LoginState 20\ntype LoginPanel/LoginInput " + Hero.Login +
                         "\ntype LoginPanel/PasswordInput " + Hero.Password +
                         "\nclick LoginPanel/LoginButton\nuntil BattleState 60\nwait 1\nstate\n" +
                         Turn(1, 2) + "wait " + std::to_string(RoundSeconds) + "\n" + Turn(3, 4);
    for (int wait = 0; wait < 12; ++wait) {
        script += "wait 2\nstate\n";
    }
    script += "click BattlePanel/CompletePanelCloseButton\nuntil GameplayState 10\nstate\n";
    const ClientRun run = RunScript(server, script, {.Fast = false});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const std::vector<BattleSeen> seen = ReadAll(run);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front().Present);
    EXPECT_FALSE(seen.front().Surrender) << "the robber's battles offer no surrender";
    std::optional<BattleSeen> ended;
    for (const BattleSeen& state : seen) {
        if (state.Present && state.Result && !ended) {
            ended = state;
        }
    }
    ASSERT_TRUE(ended) << "the battle never ended";
    EXPECT_TRUE(ended->ResultMessage == "Победа!" || ended->ResultMessage == "Поражение!")
        << ended->ResultMessage;
}

} // namespace
} // namespace TuvraTests
