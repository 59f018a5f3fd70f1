/*
 * Pins down the double-tap rule of the touch source: a press arms a timer, and a further press
 * soon enough after it raises a tap at its own position. The fixture connects the source to a
 * harness with a fake UI, and the tests choose the engine time of every press. A gap of 0.2
 * seconds counts as quick and 0.4 as slow; the other tests vary what blocks a press, what arms the
 * timer and what the UI reports.
 */
#include "core/input/MobileInputManager.h"

#include "core/input/InputTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using InputTest::Vector2;
using InputTest::Vector3;
using TuvraClient::Base::MobileInputManager;

namespace {

// Presses start well after engine time 0, so the first press of each test meets an unarmed timer.
constexpr double Start = 10.0;
// The two points differ so that the position of a tap tells which press raised it.
const Vector2 First{100.0f, 200.0f};
const Vector2 Second{640.0f, 360.0f};

class MobileInputManagerTest : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so Source can be watched here although it
    // is declared further down.
    MobileInputManagerTest() { H.Watch(Source); }

    void PressAt(double time, Vector2 position) { H.PressAt(Source, time, position); }

    InputTest::InputHarness H;
    MobileInputManager Source{H.Fsm, H.Gameplay, H.Battle, H.Input, H.EngineClock, &H.Ui};
};

struct DoubleTapCase {
    const char* Name;
    double Gap;
    std::vector<Vector3> Taps;
};

// The base fixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MobileDoubleTapTest : public MobileInputManagerTest,
                            public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(MobileDoubleTapTest, SecondPressWithinTheDelayTapsAtItsPosition) {
    PressAt(Start, First);
    // For Quick the presses fall at 10.0 and 10.2 and the tap carries the second point; for Slow
    // the second falls at 10.4 and only arms again.
    PressAt(Start + GetParam().Gap, Second);
    EXPECT_EQ(H.Taps, GetParam().Taps);
}

INSTANTIATE_TEST_SUITE_P(Gaps, MobileDoubleTapTest,
                         ::testing::Values(DoubleTapCase{"Quick", 0.2, {Vector3(640.0f, 360.0f, 0.0f)}},
                                           DoubleTapCase{"Slow", 0.4, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MobileInputManagerTest, SinglePressOnlyArms) {
    PressAt(Start, First);
    EXPECT_TRUE(H.Taps.empty());
}

TEST_F(MobileInputManagerTest, ThirdQuickPressTapsAgain) {
    PressAt(Start, First);
    PressAt(Start + 0.2, Second);
    // This is 0.4 seconds after the first press, too long on its own, but 0.2 after the second. It
    // taps because the press that tapped also armed the timer.
    PressAt(Start + 0.4, First);

    EXPECT_EQ(H.Taps, (std::vector<Vector3>{Vector3(640.0f, 360.0f, 0.0f), Vector3(100.0f, 200.0f, 0.0f)}));
}

TEST_F(MobileInputManagerTest, EachPressRearmsSoSlowPressesNeverTap) {
    for (int press = 0; press < 4; ++press) {
        // Presses fall at 10.0, 10.4, 10.8 and 11.2, each too late for the one before.
        PressAt(Start + press * 0.4, First);
    }
    EXPECT_TRUE(H.Taps.empty());
}

TEST_F(MobileInputManagerTest, PressOverTheUINeitherTapsNorArms) {
    PressAt(Start, First);
    H.Ui.PointerOver = true;
    PressAt(Start + 0.2, Second); // would tap if the UI did not block it
    H.Ui.PointerOver = false;
    // It comes 0.35 seconds after the first press, which must be past the delay, but only 0.15
    // after the blocked one.
    PressAt(Start + 0.35, Second); // would tap if the press over the UI had armed the timer

    EXPECT_TRUE(H.Taps.empty());
}

TEST_F(MobileInputManagerTest, SelectedElementBlocksPressesUntilCleared) {
    H.Ui.Selected = true;
    PressAt(Start, First);
    PressAt(Start + 0.1, Second);
    EXPECT_TRUE(H.Taps.empty());
    // The pointer itself is not over anything here; a selected element alone makes the touch
    // source report the UI.
    EXPECT_TRUE(Source.IsPointerOverUI());

    H.Ui.Selected = false;
    PressAt(Start + 1.0, First);
    PressAt(Start + 1.1, Second);
    EXPECT_EQ(H.Taps, std::vector<Vector3>{Vector3(640.0f, 360.0f, 0.0f)});
}

TEST_F(MobileInputManagerTest, BackKeyIsRaisedEvenOverTheUI) {
    H.Ui.PointerOver = true;
    H.Ui.Selected = true;

    H.EscapeAt(Source, Start);

    EXPECT_EQ(H.Escapes, 1);
}

TEST_F(MobileInputManagerTest, FramesWithoutAPressDoNothing) {
    PressAt(Start, First);
    H.FrameAt(Start + 0.1);
    Source.Tick();
    // Still within the quick gap of the press at 10.0, so a source that tapped on the timer alone,
    // without a new press, would be caught.
    H.FrameAt(Start + 0.2);
    Source.Tick();

    EXPECT_TRUE(H.Taps.empty());
    EXPECT_EQ(H.Escapes, 0);
}

TEST_F(MobileInputManagerTest, PressesInAPanelStateDoNotArmTheTimer) {
    H.Fsm.ChangeState(H.Panel);
    PressAt(Start, First);
    H.Fsm.ChangeState(H.Gameplay);
    // Only 0.1 seconds after the press in the panel state, so it would tap if that press had armed
    // the timer.
    PressAt(Start + 0.1, Second);

    EXPECT_TRUE(H.Taps.empty());
}

TEST(MobileInputManagerWithoutUITest, NothingCountsAsOverTheUI) {
    InputTest::InputHarness harness;
    // The event system is optional; with null, presses are judged by the state and the timer
    // alone.
    MobileInputManager source(harness.Fsm, harness.Gameplay, harness.Battle, harness.Input,
                              harness.EngineClock, nullptr);
    harness.Watch(source);

    harness.PressAt(source, Start, First);
    harness.PressAt(source, Start + 0.2, Second);

    EXPECT_FALSE(source.IsPointerOverUI());
    EXPECT_EQ(harness.Taps.size(), 1u);
}

} // namespace
