/*
 * Drives the application's state machine from one state to another and checks what each change
 * does to the views, the journal and the previous state. The fixture gives each test a fresh
 * harness that holds the machine, the states, the recorded views and the log. Tests move forward
 * with ChangeTo and return with GoBack, then read the result through Shown or the records. Where
 * only one change matters, ClearRecords is called just before it, so that the setup does not mix
 * into what is checked.
 */
#include "core/fsm/FsmTestSupport.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using FsmTest::Journal;
using FsmTest::StatesHarness;
using FsmTest::View;
using TuvraClient::Base::AppFSM::IAppState;

namespace {

// The states and panels together, driven through the machine the way the controllers drive them.
class StateFlowTest : public ::testing::Test {
protected:
    void ChangeTo(IAppState& state) { H.Fsm.ChangeState(state); }
    // Going back is itself a ChangeState call, on the pointer that PrevState returns. That pointer
    // is still null after the very first change, so a test must have made at least two changes
    // before it uses this.
    void GoBack() { H.Fsm.ChangeState(H.Fsm.PrevState()); }
    bool Shown(View::Id view) { return H[view].IsShown(); }

    StatesHarness H;
};

TEST_F(StateFlowTest, FirstChangeShowsOnlyTheLoginPanel) {
    std::vector<IAppState*> changes;
    // The subscription has to come before the change, otherwise the one expected notification
    // would be missed.
    H.Fsm.StateChanged.Subscribe([&](IAppState* state) { changes.push_back(state); });

    ChangeTo(H.States.Login);

    EXPECT_EQ(H.Fsm.PrevState(), nullptr);
    EXPECT_EQ(changes, std::vector<IAppState*>{&H.States.Login});
    // Every view is compared, not just the login panel, so a view that starts out shown and is
    // never hidden fails here, with its name in the message.
    for (int view = 0; view < View::Count; ++view) {
        EXPECT_EQ(H.Views[view].IsShown(), view == View::Login) << H.Views[view].Name;
    }
}

TEST_F(StateFlowTest, BagOpenedFromBattleHidesTheBattleScreenUntilItCloses) {
    ChangeTo(H.States.Battle);
    // Both battle views must be up at this point; without these assertions the checks that the bag
    // hides them could pass on views that were never shown.
    ASSERT_TRUE(Shown(View::BattlePanel));
    ASSERT_TRUE(Shown(View::BattleField));

    ChangeTo(H.States.Bag);
    EXPECT_TRUE(Shown(View::Bag));
    EXPECT_FALSE(Shown(View::BattlePanel));
    EXPECT_FALSE(Shown(View::BattleField));

    GoBack();
    EXPECT_EQ(H.Fsm.CurrentState(), &H.States.Battle);
    EXPECT_FALSE(Shown(View::Bag));
    EXPECT_TRUE(Shown(View::BattlePanel));
    EXPECT_TRUE(Shown(View::BattleField));
}

// The battle panel's magic and abilities buttons: those states leave the battle views alone, so it is
// the battle state itself that takes them down on the way out and brings them back on return.
TEST_F(StateFlowTest, MagicAndAbilitiesFromBattleReturnToAWholeBattleScreen) {
    // The casts give the braced list one element type, which the loop needs to deduce it. Both
    // passes share one harness, so the second starts with Battle already current and enters it
    // again.
    for (IAppState* opened :
         {static_cast<IAppState*>(&H.States.Magic), static_cast<IAppState*>(&H.States.Abils)}) {
        ChangeTo(H.States.Battle);
        H.Fsm.ChangeState(opened);
        EXPECT_FALSE(Shown(View::BattlePanel));

        GoBack();
        EXPECT_EQ(H.Fsm.CurrentState(), &H.States.Battle);
        EXPECT_FALSE(Shown(View::Magic));
        EXPECT_FALSE(Shown(View::Abils));
        EXPECT_TRUE(Shown(View::BattlePanel));
        EXPECT_TRUE(Shown(View::BattleField));
    }
}

TEST_F(StateFlowTest, MagicFromGameplayIsAnnouncedOnceShownAndClosingBringsTheOverlayBack) {
    ChangeTo(H.States.Gameplay);
    bool magicShownWhenAnnounced = false;
    // The handler samples the panel at the moment of the announcement. A check after ChangeTo
    // returned could not tell whether the panel was shown before or after subscribers were told.
    H.Fsm.StateChanged.Subscribe([&](IAppState* state) {
        if (state == &H.States.Magic) {
            magicShownWhenAnnounced = Shown(View::Magic);
        }
    });

    ChangeTo(H.States.Magic);
    EXPECT_TRUE(magicShownWhenAnnounced);
    EXPECT_FALSE(Shown(View::Overlay));

    GoBack();
    EXPECT_EQ(H.Fsm.CurrentState(), &H.States.Gameplay);
    EXPECT_TRUE(Shown(View::Overlay));
    EXPECT_FALSE(Shown(View::Magic));
}

TEST_F(StateFlowTest, LeavingGameplayForAnyStateStopsWalkingAndAutoWalking) {
    // Gameplay closes the list on purpose: changing from gameplay to gameplay counts as leaving it
    // and must stop the walking as well.
    std::vector<IAppState*> others = {&H.States.Login,
                                      &H.States.Chat,
                                      &H.States.Map,
                                      &H.States.Bag,
                                      &H.States.Magic,
                                      &H.States.Abils,
                                      &H.States.Container,
                                      &H.States.Quest,
                                      &H.States.Battle,
                                      &H.States.Paused,
                                      &H.States.ConnectionError,
                                      &H.States.Progress,
                                      &H.States.CraftProgress,
                                      &H.States.Gameplay};
    for (std::size_t i = 0; i < others.size(); ++i) {
        SCOPED_TRACE("next state #" + std::to_string(i));
        ChangeTo(H.States.Gameplay);
        // Drops what entering gameplay logged, so that the journal holds only the lines of the
        // change under test.
        H.ClearRecords();

        H.Fsm.ChangeState(others[i]);

        Journal stops;
        for (const auto& line : H.Log) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test.
            if (line.rfind("stop ", 0) == 0) {
                stops.push_back(line);
            }
        }
        // The comparison fixes count and order: one stop each, auto-move before the player.
        EXPECT_EQ(stops, (Journal{"stop auto-move", "stop player"}));
    }
}

TEST_F(StateFlowTest, ChangingToGameplayAgainReentersItAndMakesItThePreviousState) {
    ChangeTo(H.States.Gameplay);
    H.ClearRecords();

    ChangeTo(H.States.Gameplay);

    EXPECT_EQ(H.Fsm.PrevState(), &H.States.Gameplay);
    EXPECT_EQ(H.Log.front(), "stop auto-move");
    EXPECT_TRUE(Shown(View::Overlay));
    // The overlay is hidden by the exit and shown by the new entry. A machine that ignored a
    // change to the current state would leave this list empty.
    EXPECT_EQ(H[View::Overlay].Calls, (std::vector<bool>{false, true}));
}

TEST_F(StateFlowTest, LeavingThePauseRunsOnResumeWhateverComesNextAndKeepsIt) {
    int resumed = 0;
    H.States.Paused.OnResume = [&] { ++resumed; };
    ChangeTo(H.States.Gameplay);

    ChangeTo(H.States.Paused);
    // Entering the pause must not run the callback; only the two ways out below, back to gameplay
    // and on to the connection error, raise the count to 1 and then 2.
    EXPECT_EQ(resumed, 0);
    GoBack();
    EXPECT_EQ(resumed, 1);

    ChangeTo(H.States.Paused);
    ChangeTo(H.States.ConnectionError);
    EXPECT_EQ(resumed, 2);
    // The callback is still set after two runs, so leaving the pause does not use it up.
    EXPECT_TRUE(static_cast<bool>(H.States.Paused.OnResume));
}

TEST_F(StateFlowTest, LeavingThePauseWithoutOnResumeDoesNothingMore) {
    ChangeTo(H.States.Paused);
    H.ClearRecords();

    ChangeTo(H.States.Login);

    // The first line logged is already the hiding of the chat, so leaving the pause put nothing
    // ahead of it.
    EXPECT_EQ(H.Log.front(), "hide chat");
    EXPECT_TRUE(Shown(View::Login));
}

} // namespace
