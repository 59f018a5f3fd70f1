/*
 * Connects a LocalPlayerController to a character in a test world and to a session whose outgoing
 * texts can be read and whose incoming texts are fed by hand. A tap enters through SetTarget,
 * which tells the server, marks the ground for a move and starts the character; for work and items
 * the arrival then triggers a further request. Crafting and retreating both make the controller
 * ignore taps until a server message or an arrival ends them.
 */
#include "characters/LocalPlayerController.h"

#include "CharacterTestSupport.h"
#include "SessionTestSupport.h"
#include "characters/TargetPointer.h"
#include "network/APIResponse.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"
#include "platform/json/Record.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace CharacterTest {
namespace {

using TuvraClient::Gameplay::LocalPlayerController;
using TuvraClient::Network::Requests::StartCraftRequest;
using TuvraClient::Network::Requests::UserMessages::PlayerAction;

// What the server was sent, by kind.
struct SentTraffic {
    // Holds only the texts whose cmd is msg, while Commands has one entry for each text, so
    // indexes in the two lists need not match.
    std::vector<TuvraClient::Network::Requests::UserMessages::PlayerActionBody> Actions;
    std::vector<std::string> Commands;
};

class LocalPlayerControllerTest : public ::testing::Test {
protected:
    LocalPlayerControllerTest()
        : Pointer(Scene.World.CreateObject("Pointer").AddComponent<TuvraClient::Gameplay::TargetPointer>()),
          Player(*Net.Session, &Pointer), Character(Scene.MakeCharacter()) {
        Pointer.Hide();
        Player.SetCharacter(Character);
        Player.SetMap(2);
        Net.ClearSent();
    }

    SentTraffic Traffic() const {
        SentTraffic traffic;
        for (const std::string& text : Net.Sent()) {
            // Each text is parsed first for its cmd alone and again as a PlayerAction when that is
            // msg; a text with no cmd is listed as an empty string.
            const auto kind = Platform::Json::FromJson<TuvraClient::Network::APIResponse>(text);
            traffic.Commands.push_back(kind.cmd.value_or(""));
            if (kind.cmd == "msg") {
                traffic.Actions.push_back(*Platform::Json::FromJson<PlayerAction>(text).msg);
            }
        }
        return traffic;
    }

    void WalkTo(const Vector3& target, TargetAction action = TargetAction::Move, float override = 0.0f) {
        Player.SetTarget(target, action, false, override);
    }

    CharacterWorld Scene;
    SessionHarness Net;
    TuvraClient::Gameplay::TargetPointer& Pointer;
    LocalPlayerController Player;
    CharController& Character;
};

TEST_F(LocalPlayerControllerTest, AMoveIsToldToTheServerAndMarkedOnTheGround) {
    Character.Move({1.5f, 0.0f, -2.25f});
    WalkTo({10.0f, 0.0f, 1234.5678f});
    const SentTraffic sent = Traffic();
    ASSERT_EQ(sent.Actions.size(), 1u);
    EXPECT_EQ(*sent.Actions[0].act, "upd");
    EXPECT_EQ(*sent.Actions[0].coords, (std::vector<std::string>{"1.5", "0", "-2.25"}));
    // Numbers go out rounded to three decimals and without trailing zeros: 1234.5678 becomes
    // 1234.568 and 10 stays 10. The marker keeps the full value.
    EXPECT_EQ(*sent.Actions[0].target, (std::vector<std::string>{"10", "0", "1234.568"}));
    EXPECT_EQ(sent.Actions[0].action, 1);
    EXPECT_EQ(sent.Actions[0].map, 2);
    EXPECT_TRUE(Pointer.Shown());
    EXPECT_EQ(Pointer.transform().Position(), Vector3(10.0f, 0.0f, 1234.5678f));
    EXPECT_EQ(Character.CurrentAction(), TargetAction::Move);
}

TEST_F(LocalPlayerControllerTest, AChopIsSentAtTheTapAndStartCraftOnlyOnArrival) {
    WalkTo({6.0f, 0.0f, 0.0f});
    WalkTo({3.0f, 0.0f, 0.0f}, TargetAction::ChopTree, 1.0f);
    EXPECT_FALSE(Pointer.Shown());
    EXPECT_EQ(Traffic().Actions.back().action, 3);
    // The arrival radius is 0.5 + 1.0 = 1.5 and a walking step is 0.2. Five frames reach x = 1.0,
    // still 2.0 away; eight reach 1.6, which is 1.4 away, so the ninth frame arrives and sends
    // start_craft.
    Scene.Frames(5);
    EXPECT_EQ(Traffic().Commands, (std::vector<std::string>{"msg", "msg"})) << "still walking";
    EXPECT_FALSE(Pointer.Shown());
    Scene.Frames(4);
    const std::vector<std::string> sent = Net.Sent();
    ASSERT_EQ(sent.size(), 3u);
    const auto craft = Platform::Json::FromJson<StartCraftRequest>(sent[2]);
    EXPECT_EQ(*craft.cmd, "start_craft");
    EXPECT_EQ(craft.pos, (TuvraClient::Network::Vector3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(craft.id, 2);
}

TEST_F(LocalPlayerControllerTest, CraftingIgnoresTapsAndStopsUntilFinishCraftThenSendsOneSelfMove) {
    std::vector<std::pair<bool, float>> craftStates;
    Player.CraftStateChanged.Subscribe(
        [&](bool crafting, float tm) { craftStates.emplace_back(crafting, tm); });
    int mined = 0;
    Player.MiningStateUpdated.Subscribe([&](Vector3 target, int level, bool done) {
        ++mined;
        EXPECT_EQ(target, Vector3(0.3f, 0.0f, 0.0f));
        EXPECT_EQ(level, 0);
        EXPECT_TRUE(done);
    });
    WalkTo({0.3f, 0.0f, 0.0f}, TargetAction::ChopTree);
    Scene.Frame();
    // Crafting begins with the server's answer, not with the arrival. From here taps and stops
    // must change neither the character nor the traffic.
    Net.Receive(R"({"a":"start_craft","r":"1","tm":7,"type":"w0"})");
    ASSERT_TRUE(Player.IsCrafting());
    Net.ClearSent();

    WalkTo({20.0f, 0.0f, 0.0f});
    Player.Stop();
    Scene.Frames(3);
    EXPECT_TRUE(Net.Sent().empty());
    EXPECT_EQ(Character.transform().Position(), Vector3(0.0f));
    EXPECT_TRUE(Scene.AnimatorOf(Character).GetBool("Chop"));

    Net.Receive(R"({"cmd":"finish_craft"})");
    // Finishing sends a move whose target is the character's own position. That target is reached
    // on the next frame, and the stop that follows is what clears the chopping pose.
    const SentTraffic sent = Traffic();
    ASSERT_EQ(sent.Actions.size(), 1u);
    EXPECT_EQ(*sent.Actions[0].coords, *sent.Actions[0].target);
    EXPECT_EQ(sent.Actions[0].action, 1);
    EXPECT_EQ(mined, 1);
    Scene.Frame();
    EXPECT_FALSE(Scene.AnimatorOf(Character).GetBool("Chop")) << "the self-targeted move ends the chopping";
    // The time of 7 from the start is reported again at the end, since finish_craft carries none.
    EXPECT_EQ(craftStates, (std::vector<std::pair<bool, float>>{{true, 7.0f}, {false, 7.0f}}));
}

TEST_F(LocalPlayerControllerTest, AFailedStartCraftWhileNotCraftingStillSendsTheSelfMove) {
    Net.Receive(R"({"a":"start_craft","r":"0","err":"no tree"})");
    const SentTraffic sent = Traffic();
    ASSERT_EQ(sent.Actions.size(), 1u);
    EXPECT_EQ(sent.Actions[0].action, 1);
    EXPECT_FALSE(Player.IsCrafting());
}

TEST_F(LocalPlayerControllerTest, TakingAnItemAsksTheServerOnArrival) {
    std::vector<Vector3> taken;
    Player.TakeItem.Subscribe([&](Vector3 at) { taken.push_back(at); });
    WalkTo({0.2f, 0.0f, 0.1f}, TargetAction::TakeItem);
    Scene.Frame();
    // Entry 0 is the move sent at the tap and entry 1 the request made on arrival. The TakeItem
    // event reports the target, not the spot where the character stopped.
    const std::vector<std::string> sent = Net.Sent();
    ASSERT_EQ(sent.size(), 2u);
    const auto get = Platform::Json::FromJson<TuvraClient::Network::Requests::GetItemRequest>(sent[1]);
    EXPECT_EQ(*get.cmd, "get");
    EXPECT_EQ(get.id, 2);
    EXPECT_EQ(taken, (std::vector<Vector3>{{0.2f, 0.0f, 0.1f}}));
}

TEST_F(LocalPlayerControllerTest, AnObstacleRetreatIgnoresTapsUntilItArrives) {
    // The second character touches the first at once, and a frame without time raises the contact
    // before anyone moves.
    Scene.MakeCharacter({0.0f, 0.0f, 0.6f});
    Scene.Frame(0.0f);
    ASSERT_TRUE(Player.IsRetreating());
    EXPECT_FALSE(Pointer.Shown());
    SentTraffic sent = Traffic();
    ASSERT_EQ(sent.Actions.size(), 1u);
    EXPECT_EQ(*sent.Actions[0].target, (std::vector<std::string>{"0", "0", "-2"}));

    WalkTo({30.0f, 0.0f, 0.0f});
    EXPECT_EQ(Traffic().Actions.size(), 1u) << "a tap during the retreat is ignored";
    // The retreat is 2 units long and ends within 0.5 of its point, so 8 steps of 0.2 and one
    // arriving frame are enough; 12 leave some margin.
    Scene.Frames(12);
    EXPECT_FALSE(Player.IsRetreating());
    WalkTo({30.0f, 0.0f, 0.0f});
    EXPECT_EQ(Traffic().Actions.size(), 2u);
}

TEST_F(LocalPlayerControllerTest, WithoutACharacterNothingMovesAndTheGettersFallBack) {
    // Neither a marker nor a character is given: orders send nothing and the forward direction
    // defaults to positive z.
    LocalPlayerController alone(*Net.Session, nullptr);
    alone.SetTarget({1.0f, 0.0f, 0.0f}, TargetAction::Move, false, 0.0f);
    alone.Stop();
    EXPECT_TRUE(Net.Sent().empty());
    EXPECT_EQ(alone.Position(), Vector3(0.0f));
    EXPECT_EQ(alone.Forward(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(alone.CurrentAction(), TargetAction::None);
}

TEST_F(LocalPlayerControllerTest, ThePlayersOwnCharacterIsTaggedPlayerAndOthersAreNot) {
    EXPECT_TRUE(Character.gameObject().CompareTag("Player"));
    EXPECT_FALSE(Scene.MakeCharacter().gameObject().CompareTag("Player"));
}

TEST_F(LocalPlayerControllerTest, TheCharactersRunLimitIsForwarded) {
    int reached = 0;
    Player.MaxRunReached.Subscribe([&] { ++reached; });
    Player.SetMaxRunTime(1.0f);
    Player.SetMoveMode(true);
    WalkTo({100.0f, 0.0f, 0.0f});
    Scene.Frames(10);
    EXPECT_EQ(reached, 1);
}

} // namespace
} // namespace CharacterTest

namespace CharacterTest {
namespace {

TEST(TargetPointerTest, ShowsWhereItIsPutAndSpinsAQuarterTurnASecondAboutItsForwardAxis) {
    CharacterWorld scene;
    auto& root = scene.World.CreateObject("Pointer");
    auto& ring = scene.World.CreateObject("Ring", &root);
    // Lying flat: the ring's forward axis points down, so it spins about the vertical.
    ring.transform().SetLocalRotation(Platform::Scene::Euler(90.0f, 0.0f, 0.0f));
    TuvraClient::Gameplay::TargetPointer* pointer = nullptr;
    {
        // Awake is held back until the block ends, so ProjectorPath is already set when the
        // pointer looks up its ring.
        Platform::Scene::Scene::DeferredAwake deferred(scene.World);
        pointer = &root.AddComponent<TuvraClient::Gameplay::TargetPointer>();
        pointer->ProjectorPath = "Ring";
    }
    pointer->Hide();
    EXPECT_FALSE(pointer->Shown());
    // Setting a position also shows a hidden pointer.
    pointer->SetPosition({4.0f, 0.5f, -3.0f});
    EXPECT_TRUE(pointer->Shown());
    EXPECT_EQ(root.transform().Position(), Vector3(4.0f, 0.5f, -3.0f));
    // A dot product of 0 with this earlier right axis means a turn of 90 degrees, and the
    // unchanged forward axis shows that the ring did not tilt.
    const Vector3 before = ring.transform().Right();
    scene.Frames(10, 0.1f);
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(ring.transform().Forward(), {0.0f, -1.0f, 0.0f}));
    EXPECT_NEAR(glm::dot(before, ring.transform().Right()), 0.0f, 1e-4f) << "a quarter turn in a second";
}

} // namespace
} // namespace CharacterTest
