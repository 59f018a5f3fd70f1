/*
 * Puts one CharController into a small physics scene, gives it targets, steps frames by hand and
 * reads back its position, animator parameters, tools and events. A target leads from SetTarget
 * through walking or running to an arrival, which can raise TargetReached and ends in a stop.
 * Frames last 0.1 seconds unless a test says otherwise, and the expected numbers depend on that.
 */
#include "CharacterTestSupport.h"
#include "characters/CharacterLabel.h"
#include "characters/IObstacle.h"
#include "platform/scene/WorldText.h"

#include <gtest/gtest.h>
#include <vector>

namespace CharacterTest {
namespace {

struct Arrival {
    TargetAction Action;
    Vector3 Target;
};

// Scene is declared before Character because members are initialised in that order and Character
// refers to an object made inside Scene.
class CharControllerTest : public ::testing::Test {
protected:
    CharControllerTest() : Character(Scene.MakeCharacter()) {
        Character.TargetReached.Subscribe([this](TargetAction action, Vector3 target) {
            Arrivals.push_back({action, target});
        });
    }

    float Speed() const { return Scene.AnimatorOf(Character).GetFloat("Speed"); }

    CharacterWorld Scene;
    CharController& Character;
    std::vector<Arrival> Arrivals;
};

TEST_F(CharControllerTest, ToolsAreMadeHiddenInTheHand) {
    for (const char* tool : {"Axe", "Pickaxe"}) {
        Platform::Scene::GameObject* instance = Scene.Tool(Character, tool);
        ASSERT_NE(instance, nullptr) << tool;
        EXPECT_FALSE(instance->ActiveSelf()) << tool;
        EXPECT_EQ(instance->transform().LocalPosition(), Vector3(0.0f)) << tool;
    }
}

TEST_F(CharControllerTest, WithoutAHandSlotNoToolsAreMade) {
    CharController& bare = Scene.MakeCharacter({10.0f, 0.0f, 0.0f}, false);
    EXPECT_EQ(bare.transform().Find("Arm/RightHand")->ChildCount(), 0u);
}

TEST_F(CharControllerTest, ACloseMoveTargetArrivesOnTheNextFrameWithoutMoving) {
    // The target is about 0.36 away, already inside the arrival radius, so no step is taken. The
    // stop after the event resets the action and the target.
    Character.SetTarget({0.3f, 0.0f, 0.2f}, TargetAction::Move, true);
    Scene.Frame();
    ASSERT_EQ(Arrivals.size(), 1u);
    EXPECT_EQ(Arrivals[0].Action, TargetAction::Move);
    EXPECT_EQ(Arrivals[0].Target, Vector3(0.3f, 0.0f, 0.2f));
    EXPECT_EQ(Character.transform().Position(), Vector3(0.0f));
    EXPECT_EQ(Character.CurrentAction(), TargetAction::None);
    EXPECT_EQ(Character.Target(), Vector3(0.0f));
}

// The override widens only the work actions' radius, and SetTarget discards it.
TEST_F(CharControllerTest, ArrivalRadii) {
    struct Case {
        TargetAction Action;
        float Override;
        bool OverrideBeforeTarget;
        float Distance;
        bool Arrives;
    };
    // The rows fit a radius of 0.5 plus the override: 0.5 + 1.5 = 2.0 lets a chop arrive from 1.9
    // but not a dig from 2.1. A move ignores the override and does not arrive from 1.0. In the
    // last row the override comes first and is lost, so 1.9 is too far.
    const Case cases[] = {
        {TargetAction::ChopTree, 1.5f, false, 1.9f, true},
        {TargetAction::ChopTree, 0.0f, false, 0.45f, true},
        {TargetAction::ChopTree, 0.0f, false, 0.6f, false},
        {TargetAction::DigOre, 1.5f, false, 2.1f, false},
        {TargetAction::TakeItem, 1.0f, false, 1.4f, true},
        {TargetAction::Move, 1.5f, false, 1.0f, false},
        {TargetAction::ChopTree, 1.5f, true, 1.9f, false},
    };
    for (const Case& c : cases) {
        CharacterWorld scene;
        CharController& character = scene.MakeCharacter();
        int arrivals = 0;
        character.TargetReached.Subscribe([&](TargetAction, Vector3) { ++arrivals; });
        if (c.OverrideBeforeTarget) {
            character.OverrideStoppingDist(c.Override);
        }
        character.SetTarget({c.Distance, 0.0f, 0.0f}, c.Action, true);
        if (!c.OverrideBeforeTarget) {
            character.OverrideStoppingDist(c.Override);
        }
        // A frame with no time: the character does not move, so only the radius decides.
        scene.Frame(0.0f);
        EXPECT_EQ(arrivals, c.Arrives ? 1 : 0)
            << "action " << static_cast<int>(c.Action) << " override " << c.Override << " at " << c.Distance;
    }
}

TEST_F(CharControllerTest, ArrivalWithoutTheCallbackStopsSilently) {
    Character.SetTarget({0.2f, 0.0f, 0.0f}, TargetAction::Move, false);
    Scene.Frame();
    EXPECT_TRUE(Arrivals.empty());
    EXPECT_EQ(Character.CurrentAction(), TargetAction::None);
}

TEST_F(CharControllerTest, WalksTowardsTheTargetOnTheGroundAndTurnsToIt) {
    Character.Move({0.0f, 3.0f, 0.0f});
    Character.SetTarget({10.0f, 0.0f, 0.0f}, TargetAction::Move, true);
    // Ten frames make one second. With steps of 0.2, the slanted first one covers 0.2 * 10 / 10.44
    // = 0.192 along x and the other nine 1.8, so x is about 1.992, within the tolerance.
    Scene.Frames(10);
    const Vector3 position = Character.transform().Position();
    // The first step goes straight at the target from 3 units up, then lands on the ground.
    EXPECT_NEAR(position.x, 2.0f, 0.01f);
    EXPECT_NEAR(position.y, 0.0f, 1e-3f);
    EXPECT_NEAR(Character.transform().EulerAngles().y, 90.0f, 1.0f);
    EXPECT_FLOAT_EQ(Speed(), 0.5f);
    EXPECT_TRUE(Arrivals.empty());
}

TEST_F(CharControllerTest, RunsFasterAndArrivesOnce) {
    Character.SetRun(true);
    Character.SetTarget({3.5f, 0.0f, 0.0f}, TargetAction::Move, true);
    // Nine running steps of 0.35 give 3.15, which leaves 0.35 to go, inside the arrival radius.
    // The three further frames leave room for the arrival and would show a repeated event.
    Scene.Frames(9);
    EXPECT_NEAR(Character.transform().Position().x, 3.15f, 1e-3f);
    Scene.Frames(3);
    ASSERT_EQ(Arrivals.size(), 1u);
    EXPECT_EQ(Character.CurrentAction(), TargetAction::None);
}

TEST_F(CharControllerTest, SpeedBlendsFromRunToWalkAndDecaysWhenStanding) {
    Character.SetRun(true);
    Character.SetTarget({100.0f, 0.0f, 0.0f}, TargetAction::Move, true);
    Scene.Frame();
    EXPECT_FLOAT_EQ(Speed(), 0.6f) << "a run from standing starts at the walk's blend";
    Scene.Frames(6);
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    Character.SetRun(false);
    Scene.Frame();
    EXPECT_FLOAT_EQ(Speed(), 0.5f) << "walking drops from a run at once";
    Character.SetRun(true);
    Scene.Frames(6);
    Character.Stop();
    Scene.Frame();
    EXPECT_NEAR(Speed(), 0.35f, 1e-5f) << "standing clamps to 0.5 first, then falls 1.5 a second";
    // From 0.35 the blend falls by 0.15 a frame to 0.20 and 0.05, then is held at 0 instead of
    // going negative.
    Scene.Frames(3);
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
}

TEST_F(CharControllerTest, TheRunningTimerCountsRunningAcrossTargets) {
    int reached = 0;
    Character.MaxRunReached.Subscribe([&] { ++reached; });
    // Targets 500 units ahead stay out of reach for the whole test, so no arrival interrupts the
    // running.
    const auto moveFor = [&](bool run, int frames) {
        Character.SetRun(run);
        Character.SetTarget(Character.transform().Position() + Vector3(500.0f, 0.0f, 0.0f),
                            TargetAction::Move, true);
        Scene.Frames(frames, 0.5f);
    };
    // Only running time is added: 20 frames give 10 s, standing and walking neither add to it nor
    // reset it, and 9 frames give 4.5 s, hence 14.5. One more frame makes 15, which raises the
    // event and restarts the timer.
    moveFor(true, 20);
    Character.Stop();
    Scene.Frames(4, 0.5f);
    moveFor(false, 10);
    moveFor(true, 9);
    EXPECT_EQ(reached, 0);
    EXPECT_NEAR(Character.RunTimer(), 14.5f, 1e-4f);
    moveFor(true, 1);
    EXPECT_EQ(reached, 1);
    EXPECT_FLOAT_EQ(Character.RunTimer(), 0.0f);
}

TEST_F(CharControllerTest, ChoppingOutlivesTheArrivalUntilTheNextStop) {
    Platform::Scene::GameObject* axe = Scene.Tool(Character, "Axe");
    Character.SetTarget({1.0f, 0.0f, 0.0f}, TargetAction::ChopTree, true);
    // Must follow SetTarget, which drops an earlier override. Without it the tree at 1.0 would be
    // outside the arrival radius.
    Character.OverrideStoppingDist(1.0f);
    Scene.Frame();
    ASSERT_EQ(Arrivals.size(), 1u);
    EXPECT_EQ(Arrivals[0].Action, TargetAction::ChopTree);
    EXPECT_TRUE(Scene.AnimatorOf(Character).GetBool("Chop"));
    EXPECT_TRUE(axe->ActiveSelf());
    Scene.Frames(5);
    EXPECT_TRUE(Scene.AnimatorOf(Character).GetBool("Chop"));
    Character.Stop();
    EXPECT_FALSE(Scene.AnimatorOf(Character).GetBool("Chop"));
    EXPECT_FALSE(axe->ActiveSelf());
}

TEST_F(CharControllerTest, MiningShowsThePickaxeAndAStopWhileWalkingHidesIt) {
    Platform::Scene::GameObject* pickaxe = Scene.Tool(Character, "Pickaxe");
    Character.SetTarget({0.2f, 0.0f, 0.0f}, TargetAction::DigOre, true);
    Scene.Frame();
    EXPECT_TRUE(Scene.AnimatorOf(Character).GetBool("Mining"));
    EXPECT_TRUE(pickaxe->ActiveSelf());
    EXPECT_FALSE(Scene.Tool(Character, "Axe")->ActiveSelf());
    Character.SetTarget({50.0f, 0.0f, 0.0f}, TargetAction::Move, true);
    Scene.Frame();
    Character.Stop();
    EXPECT_FALSE(Scene.AnimatorOf(Character).GetBool("Mining"));
    EXPECT_FALSE(pickaxe->ActiveSelf());
}

TEST_F(CharControllerTest, TakingAnItemFacesItAndPlaysThePickUp) {
    Character.SetWaiting(true);
    Character.SetTarget({-0.3f, 0.0f, 0.0f}, TargetAction::TakeItem, true);
    // A frame without time still handles the arrival and turns the character at once: the item
    // lies towards negative x, which is a yaw of 270 degrees.
    Scene.Frame(0.0f);
    EXPECT_TRUE(Scene.AnimatorOf(Character).GetTrigger("Collect"));
    EXPECT_NEAR(Character.transform().EulerAngles().y, 270.0f, 1e-3f);
    EXPECT_FALSE(Character.IsWaiting());
}

TEST_F(CharControllerTest, ATargetSetDuringTheArrivalEventIsReplacedByTheStop) {
    // This handler runs inside the arrival, and the stop comes after the event. A target set here
    // is therefore wiped; code that chains targets has to set the next one once the arrival is
    // over.
    Character.TargetReached.Subscribe([this](TargetAction, Vector3) {
        Character.SetTarget({30.0f, 0.0f, 0.0f}, TargetAction::Move, true);
    });
    Character.SetTarget({0.1f, 0.0f, 0.0f}, TargetAction::Move, true);
    Scene.Frame();
    EXPECT_EQ(Character.CurrentAction(), TargetAction::None);
}

// An obstacle with no behaviour: having the IObstacle type is all that makes a character back away
// from it.
class Rock final : public Platform::Scene::Component, public TuvraClient::Gameplay::IObstacle {};

TEST_F(CharControllerTest, TwoCharactersTouchingBothRetreatAwayFromEachOther) {
    // At 0.6 apart each trigger volume of radius 0.5 reaches into the other's capsule of radius
    // 0.3. Each retreat point lies two units from its own character, away from the other: 0 - 2 =
    // -2 and 0.6 + 2 = 2.6.
    CharController& other = Scene.MakeCharacter({0.6f, 0.0f, 0.0f});
    std::vector<Vector3> mine;
    std::vector<Vector3> theirs;
    Character.HitObstacle.Subscribe([&](Vector3 point) { mine.push_back(point); });
    other.HitObstacle.Subscribe([&](Vector3 point) { theirs.push_back(point); });
    Scene.Frame();
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(mine[0], {-2.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(theirs[0], {2.6f, 0.0f, 0.0f}));
}

TEST_F(CharControllerTest, OnlyObstaclesMakeARetreat) {
    std::vector<Vector3> retreats;
    Character.HitObstacle.Subscribe([&](Vector3 point) { retreats.push_back(point); });
    auto& bush = Scene.World.CreateObject("Bush");
    bush.transform().SetPosition({0.0f, 0.5f, 0.5f});
    bush.AddComponent<Platform::Physics::BoxCollider>();
    Scene.Frame();
    EXPECT_TRUE(retreats.empty());

    auto& rock = Scene.World.CreateObject("Rock");
    rock.AddComponent<Rock>();
    rock.transform().SetPosition({0.0f, 0.0f, 0.5f});
    // The collider sits on a child while the obstacle component is on its parent, so the search
    // has to go up the hierarchy from the touched collider. The bush is still in place and adds no
    // second retreat.
    auto& part = Scene.World.CreateObject("Part", &rock);
    part.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    part.AddComponent<Platform::Physics::BoxCollider>();
    Scene.Frame();
    ASSERT_EQ(retreats.size(), 1u);
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(retreats[0], {0.0f, 0.0f, -2.0f}));
}

TEST_F(CharControllerTest, SetDataNamesTheObjectAndMakesAHiddenLabelThatGoesWithIt) {
    Scene.Registry.Register("CharacterLabel",
                            [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields&) {
                                object.AddComponent<TuvraClient::Gameplay::CharacterLabel>();
                            });
    Platform::Scene::WorldText::RegisterTemplateType(Scene.Registry);
    Scene.Texts["Prefabs/CharacterLabel"] =
        R"({"name": "Label", "components": [{"type": "CharacterLabel"}, {"type": "WorldText"}]})";
    Character.SetData("Алиса", "42", true);
    EXPECT_EQ(Character.Uid(), "42");
    EXPECT_EQ(Character.gameObject().Name(), "User 42");
    TuvraClient::Gameplay::CharacterLabel* label = Character.Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Алиса");
    EXPECT_FALSE(label->gameObject().ActiveSelf());
    EXPECT_NEAR(label->Offset(), 2.0f, 1e-5f);
    // The label is hidden at first. Once the character is active, a frame places the label above
    // it: feet at height 0 plus the offset of 2 gives y = 2.
    Character.Active(true);
    Character.Move({3.0f, 0.0f, 4.0f});
    Scene.Frame(0.0f);
    EXPECT_TRUE(Platform::Scene::ApproximatelyEqual(label->transform().Position(), {3.0f, 2.0f, 4.0f}));

    // Taken before the character is destroyed, because a handle compares equal to null once its
    // object is gone, while the label pointer would dangle.
    Platform::Scene::ObjectHandle labelObject = label->gameObject().Handle();
    Scene.World.Destroy(Character.gameObject());
    Scene.Frame();
    EXPECT_EQ(labelObject, nullptr);
}

} // namespace
} // namespace CharacterTest
