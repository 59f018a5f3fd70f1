/*
 * Checks how the event system and the touch source share the input of one frame. The fixture puts
 * a single button on a canvas, and the tests send presses or Escape and then read the button's
 * clicks next to the taps and back keys the harness recorded. Events.Process has to run before
 * Source.Tick in every frame; the other way round, the source would judge a press by the selection
 * left over from the frame before.
 */
#include "core/input/InputTestSupport.h"
#include "core/input/MobileInputManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using InputTest::Vector2;
using InputTest::Vector3;
using TuvraClient::Base::MobileInputManager;

// The real event system and the touch input source, in the order a frame runs them: the event system
// handles the frame's input first (a press on empty space clears its selection there), then the input
// source ticks.
class InputWithEventSystemTest : public ::testing::Test {
protected:
    InputWithEventSystemTest() {
        H.Watch(Source);
        auto& object = Platform::UI::RectTransform::CreateObject(Scene, "Button", &Canvas.gameObject());
        auto& layout = *Platform::UI::RectTransform::Of(object);
        layout.SetSizeDelta({200.0f, 100.0f});
        object.AddComponent<Platform::UI::Image>();
        Button = &object.AddComponent<Platform::UI::Button>();
        Button->OnClick.Subscribe([this] { ++Clicks; });
    }

    // The harness has its own PressAt, but it ticks the source straight away and leaves no place
    // to run the event system in between.
    void PressAt(double time, Vector2 screen) {
        H.FrameAt(time);
        H.Input.PointerDown(screen);
        H.Input.PointerUp(screen);
        Events.Process();
        Source.Tick();
    }
    // Worked out from the layout, so the tests need not know where the canvas puts the button on
    // the screen.
    Vector2 ButtonCentre() const {
        return Canvas.CanvasToScreen(Platform::UI::RectTransform::Of(Button->gameObject())->Rect().Center());
    }

    // Members are built in this order and depend on it: the canvas needs the scene, the event
    // system needs the scene and the harness input, and the source takes the address of the event
    // system.
    InputTest::InputHarness H;
    Platform::Scene::Scene Scene;
    Platform::UI::Canvas& Canvas = Platform::UI::Canvas::Create(Scene);
    Platform::UI::EventSystem Events{Scene, H.Input};
    MobileInputManager Source{H.Fsm, H.Gameplay, H.Battle, H.Input, H.EngineClock, &Events};
    Platform::UI::Button* Button = nullptr;
    int Clicks = 0;
};

// Has to lie outside the button's rectangle, since the tests use it as empty space.
const Vector2 World{20.0f, 30.0f};

TEST_F(InputWithEventSystemTest, AfterAButtonPressThePressOnTheWorldClearsTheSelectionAndCounts) {
    PressAt(10.0, ButtonCentre());
    ASSERT_EQ(Clicks, 1);
    ASSERT_TRUE(Events.HasSelection()) << "the button stays selected after its click";

    // The event system clears the selection before the source looks, so this press arms the timer
    // and the quick second one taps.
    PressAt(11.0, World);
    EXPECT_FALSE(Events.HasSelection());
    PressAt(11.1, World);
    EXPECT_EQ(H.Taps, std::vector<Vector3>{Vector3(World.x, World.y, 0.0f)});
}

TEST_F(InputWithEventSystemTest, WithNothingSelectedADoubleTapOnTheWorldTaps) {
    PressAt(10.0, World);
    PressAt(10.2, World);
    EXPECT_EQ(H.Taps, std::vector<Vector3>{Vector3(World.x, World.y, 0.0f)});
    EXPECT_EQ(Clicks, 0);
}

TEST_F(InputWithEventSystemTest, EscapeThatClosedAPanelIsNotTheGamesBackKeyToo) {
    auto& scope = Button->gameObject().AddComponent<Platform::UI::FocusScope>();
    auto frame = [this](double time) {
        H.FrameAt(time);
        H.Input.KeyDown(Platform::Input::Key::Escape);
        Events.Process();
        Source.Tick();
    };
    frame(10.0);
    EXPECT_EQ(H.Escapes, 1) << "no cancel button: the game's back key";
    // With a cancel button set, the event system turns Escape into a click on it. The back key
    // count then stays at 1, although the source ticks in that same frame.
    scope.SetCancelButton(Button);
    frame(11.0);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(H.Escapes, 1);
}

TEST_F(InputWithEventSystemTest, PressesOnTheButtonNeverTap) {
    // The same 0.1 second gap taps on the world; over the button both presses become clicks and
    // neither reaches the game.
    PressAt(10.0, ButtonCentre());
    PressAt(10.1, ButtonCentre());
    EXPECT_TRUE(H.Taps.empty());
    EXPECT_EQ(Clicks, 2);
}

} // namespace
