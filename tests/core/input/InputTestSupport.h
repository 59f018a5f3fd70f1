#pragma once

#include "core/fsm/ApplicationFSM.h"
#include "core/fsm/IAppState.h"
#include "core/input/IInputSource.h"
#include "platform/input/InputState.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Math.h"
#include "platform/ui/IEventSystem.h"

#include <vector>

namespace InputTest {

using Platform::Scene::Vector2;
using Platform::Scene::Vector3;

class NullState final : public TuvraClient::Base::AppFSM::IAppState {
public:
    void Enter() override {}
    void Exit() override {}
};

// A UI that the test says the pointer is over, or that holds a selected element.
class FakeEventSystem final : public Platform::UI::IEventSystem {
public:
    bool IsPointerOverUI() const override { return PointerOver; }
    bool HasSelection() const override { return Selected; }

    bool PointerOver = false;
    bool Selected = false;
};

// Everything an input source reads, driven frame by frame with engine time set by hand, and a record
// of what the source raised.
class InputHarness {
public:
    InputHarness() { Fsm.ChangeState(Gameplay); }

    void Watch(TuvraClient::Base::IInputSource& source) {
        source.ActionTap.Subscribe([this](Vector3 position) { Taps.push_back(position); });
        source.EscapePressed.Subscribe([this] { ++Escapes; });
    }

    // Begins the frame that ends at `time` seconds of engine time; the next Tick sees its input.
    void FrameAt(double time) {
        EngineClock.BeginFrame(static_cast<float>(time - EngineClock.Time()));
        Input.BeginFrame();
    }
    // A frame at `time` in which the pointer goes down at `position` (and comes back up).
    template <typename Source> void PressAt(Source& source, double time, Vector2 position) {
        FrameAt(time);
        Input.PointerDown(position);
        Input.PointerUp(position);
        source.Tick();
    }
    template <typename Source> void EscapeAt(Source& source, double time) {
        FrameAt(time);
        Input.KeyDown(Platform::Input::Key::Escape);
        source.Tick();
    }

    TuvraClient::Base::AppFSM::ApplicationFSM Fsm;
    NullState Gameplay;
    NullState Battle;
    NullState Panel;
    Platform::Input::InputState Input;
    Platform::Scene::Clock EngineClock;
    FakeEventSystem Ui;

    std::vector<Vector3> Taps;
    int Escapes = 0;
};

} // namespace InputTest
