/*
 * Drives the action selector with simulated presses on a test canvas and checks which ring shows,
 * which player an attack names and what closes the selector. The fixture hands one state machine,
 * one input state and the scene's clock to the selector, and collects the ids it reports in
 * `attacked`. A press runs two scene frames; a tap on a character also sets `opening`, which a
 * frame hook turns into the call that opens the selector during the frame of the press. The tests
 * then read the shown state, the label and the rings.
 */
#include "characters/selector/ActionSelector.h"

#include "core/fsm/ApplicationFSM.h"
#include "gameplay/GameplayTestSupport.h"
#include "platform/scene/FramePhase.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TuvraClient::Gameplay {
namespace {

using Platform::Scene::Vector2;
using Tests::NamedPlayer;

class ActionSelectorTest : public UiTests::UiFixture, public ::testing::Test {
protected:
    ActionSelectorTest() {
        fsm.ChangeState(gameplay);
        selector.Construct(fsm, input, scene.GetClock());
        selector.AttackPlayer.Subscribe([this](const std::string& uid) { attacked.push_back(uid); });
        // Taps reach the selector in the input phase of the frame of their press, as the world's do.
        scene.AddFrameHook(Platform::Scene::FramePhase::Input, [this] {
            // `opening` is cleared as soon as it is used, so the release frame of the same tap,
            // and later presses on the world, do not open the selector again.
            if (opening != nullptr) {
                selector.ShowPlayerActions(*opening);
                opening = nullptr;
            }
        });
    }

    // A whole press and release at a canvas point, one frame each, the UI and the selector seeing it.
    void Press(Vector2 at) {
        // The first pass is the press and the second the release. The pointer change follows
        // BeginFrame, and events.Process runs before RunFrame, so the UI has handled the press by
        // the time the input phase hook runs.
        for (const bool down : {true, false}) {
            input.BeginFrame();
            down ? input.PointerDown(Screen(at)) : input.PointerUp(Screen(at));
            events.Process();
            scene.RunFrame(0.02f);
        }
    }
    void PressOn(const Platform::Scene::GameObject& object) {
        Press(Platform::UI::RectTransform::Of(object)->Rect().Center());
    }
    // The tap on the other character: a press on the world that opens the selector.
    void TapCharacter(const NamedPlayer& player) {
        // Set before Press so that the hook finds it in the press frame. Just the address is kept,
        // so the player has to live until that frame has run.
        opening = &player;
        Press(WorldPoint);
    }
    bool RingShown(const Platform::Scene::GameObject* ring) const { return ring->ActiveInHierarchy(); }

    static constexpr Vector2 WorldPoint{200.0f, 150.0f};

    Tests::QuietState gameplay;
    Tests::QuietState chat;
    Base::AppFSM::ApplicationFSM fsm;
    ActionSelector& selector = ActionSelector::Create(canvas.gameObject());
    std::vector<std::string> attacked;
    const NamedPlayer* opening = nullptr;
    NamedPlayer rana{"u7", "Рана"};
    NamedPlayer oleg{"u9", "Олег"};
};

TEST_F(ActionSelectorTest, AttackingTakesThePlayerTheBattleButtonAndTheAttackButton) {
    EXPECT_FALSE(selector.IsShown());
    TapCharacter(rana);
    ASSERT_TRUE(selector.IsShown()) << "the press that opened it does not close it";
    EXPECT_EQ(selector.Label->Text(), "Рана");
    EXPECT_TRUE(RingShown(selector.PlayerRing));
    EXPECT_FALSE(RingShown(selector.PlayerBattleRing));

    PressOn(selector.PlayerBattle->gameObject());
    EXPECT_TRUE(RingShown(selector.PlayerBattleRing));
    EXPECT_TRUE(attacked.empty());

    PressOn(selector.PlayerBattleAttack->gameObject());
    EXPECT_EQ(attacked, std::vector<std::string>{"u7"});
    EXPECT_FALSE(selector.IsShown()) << "an attack closes the selector";
}

TEST_F(ActionSelectorTest, ReopeningForAnotherPlayerAttacksOnlyThatOne) {
    TapCharacter(rana);
    // This tap lands while the selector is still open for the first player; it has to end up open
    // for the second, with the second's id behind the attack button.
    TapCharacter(oleg);
    EXPECT_EQ(selector.Label->Text(), "Олег");
    EXPECT_FALSE(RingShown(selector.PlayerBattleRing)) << "each opening starts at the first ring";
    PressOn(selector.PlayerBattle->gameObject());
    PressOn(selector.PlayerBattleAttack->gameObject());
    EXPECT_EQ(attacked, std::vector<std::string>{"u9"});
}

TEST_F(ActionSelectorTest, ClosesOnAPressOutsideAndOnEveryStateChange) {
    struct Case {
        const char* Name;
        std::function<void()> Act;
        bool Shown;
    };
    const Case cases[] = {
        {"a press outside", [this] { Press(WorldPoint); }, false},
        {"a press on the name inside", [this] { PressOn(selector.Label->gameObject()); }, true},
        {"a change to another state", [this] { fsm.ChangeState(chat); }, false},
        {"a change back to the same state", [this] { fsm.ChangeState(gameplay); }, false},
    };
    for (const Case& c : cases) {
        // Brings the machine back from `chat`, and closes the selector that the case of the press
        // on the name left open, since a change to the same state closes it too.
        fsm.ChangeState(gameplay);
        TapCharacter(rana);
        ASSERT_TRUE(selector.IsShown()) << c.Name;
        c.Act();
        EXPECT_EQ(selector.IsShown(), c.Shown) << c.Name;
    }
    // None of these ways of closing may count as an attack.
    EXPECT_TRUE(attacked.empty());
}

} // namespace
} // namespace TuvraClient::Gameplay
