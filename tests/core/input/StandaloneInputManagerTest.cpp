/*
 * Checks the desktop source, where a single click raises a tap at its position with no timer
 * involved. The fixture connects it to the harness as the touch tests do, except that this source
 * takes no engine clock.
 */
#include "core/input/StandaloneInputManager.h"

#include "core/input/InputTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

using InputTest::Vector2;
using InputTest::Vector3;
using TuvraClient::Base::StandaloneInputManager;

namespace {

class StandaloneInputManagerTest : public ::testing::Test {
protected:
    StandaloneInputManagerTest() { H.Watch(Source); }

    void PressAt(double time, Vector2 position) { H.PressAt(Source, time, position); }

    InputTest::InputHarness H;
    StandaloneInputManager Source{H.Fsm, H.Gameplay, H.Battle, H.Input, &H.Ui};
};

TEST_F(StandaloneInputManagerTest, EverySingleClickTapsAtItsPosition) {
    PressAt(10.0, {100.0f, 200.0f});
    PressAt(12.0, {640.0f, 360.0f});
    // Only 0.1 seconds after the previous click, yet it gives one tap of its own: quick clicks are
    // neither merged nor dropped.
    PressAt(12.1, {5.0f, 6.0f});

    EXPECT_EQ(H.Taps, (std::vector<Vector3>{Vector3(100.0f, 200.0f, 0.0f), Vector3(640.0f, 360.0f, 0.0f),
                                            Vector3(5.0f, 6.0f, 0.0f)}));
}

TEST_F(StandaloneInputManagerTest, PointerOverTheUIBlocksButASelectionDoesNot) {
    H.Ui.PointerOver = true;
    PressAt(10.0, {1.0f, 2.0f});
    EXPECT_TRUE(H.Taps.empty());

    H.Ui.PointerOver = false;
    // A selection blocks the touch source but not this one, which gives way only to the pointer
    // being over the UI.
    H.Ui.Selected = true;
    PressAt(11.0, {3.0f, 4.0f});
    EXPECT_EQ(H.Taps, std::vector<Vector3>{Vector3(3.0f, 4.0f, 0.0f)});
}

TEST(StandaloneInputManagerWithoutUITest, ClicksTap) {
    InputTest::InputHarness harness;
    // Without an event system nothing can block the click, so it must tap.
    StandaloneInputManager source(harness.Fsm, harness.Gameplay, harness.Battle, harness.Input, nullptr);
    harness.Watch(source);

    harness.PressAt(source, 10.0, {1.0f, 2.0f});

    EXPECT_EQ(harness.Taps.size(), 1u);
}

} // namespace
