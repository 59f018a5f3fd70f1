/*
 * Checks that the scroll wheel moves the zoom slider only in the gameplay state and with the
 * pointer off the UI. Each Tick reads the notches from the input state and takes them off the
 * slider's value if both conditions hold. The cases share one slider and run in order, each
 * starting from the value the last one left.
 */
#include "app/WheelZoom.h"

#include "core/fsm/ApplicationFSM.h"
#include "core/fsm/IAppState.h"
#include "platform/input/InputState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/IEventSystem.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

namespace TuvraClient::Base {
namespace {

// Does nothing on entry or exit; the test needs only two distinct states to switch between.
struct QuietState final : AppFSM::IAppState {
    void Enter() override {}
    void Exit() override {}
};

struct PointerOver final : Platform::UI::IEventSystem {
    bool IsPointerOverUI() const override { return Over; }
    bool HasSelection() const override { return false; }
    bool Over = false;
};

TEST(WheelZoom, TheWheelOverTheWorldMovesTheZoomSliderOnlyInTheGameplayState) {
    Platform::Scene::Scene scene;
    auto& zoom = scene.CreateObject("ZoomSlider").AddComponent<Platform::UI::Slider>();
    zoom.SetRange(3.0f, 15.0f);
    zoom.SetValue(8.0f);
    int changes = 0;
    zoom.OnValueChanged.Subscribe([&](float) { ++changes; });
    QuietState gameplay;
    QuietState chat;
    AppFSM::ApplicationFSM fsm;
    PointerOver events;
    Platform::Input::InputState input;
    WheelZoom wheel(input, &events, fsm, gameplay, zoom);

    struct Case {
        const char* Name;
        AppFSM::IAppState* State;
        bool OverUi;
        float Notches;
        float Expected;
    };
    // The values follow on from the 8 set above: 8 - 2 = 6, then 6 + 1 = 7, two ignored turns that
    // leave 7, and 7 - 50 held at the lower end, 3.
    const Case cases[] = {
        {"away from the player zooms in", &gameplay, false, 2.0f, 6.0f},
        {"towards the player zooms out", &gameplay, false, -1.0f, 7.0f},
        {"over the UI the wheel is the UI's", &gameplay, true, 3.0f, 7.0f},
        {"a panel state ignores it", &chat, false, 3.0f, 7.0f},
        {"the slider's range holds", &gameplay, false, 50.0f, 3.0f},
    };
    for (const Case& c : cases) {
        fsm.ChangeState(c.State);
        events.Over = c.OverUi;
        // Starts a new input frame, so the notches of the previous case are not counted again.
        input.BeginFrame();
        input.ScrollWheel(c.Notches);
        wheel.Tick();
        EXPECT_FLOAT_EQ(zoom.Value(), c.Expected) << c.Name;
    }
    // Three of the five cases move the slider. The first SetValue came before the subscription and
    // is not counted.
    EXPECT_EQ(changes, 3) << "each zoom tells the slider's listeners, as a drag would";
}

} // namespace
} // namespace TuvraClient::Base
