/*
 * Plays a parsed script against the running client: it takes the commands in order, turns the
 * input ones into events on the host's input queue and runs frames so that the client reacts.
 * Objects are found by path in the live scene, and their screen places are passed on as functions,
 * worked out when a press is applied. All frames go through one method, which paces them by a
 * fixed step or by the wall clock. A command that can't be carried out throws Failure, which ends
 * the run with its script line.
 */
#include "app/driver/ScriptRunner.h"

#include "app/driver/IDriverHost.h"
#include "app/driver/ObjectPath.h"
#include "app/driver/WorldTap.h"
#include "platform/input/InputFeed.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>
#include <variant>

namespace TuvraClient::Launcher {
namespace {

using Platform::Input::InputState;
using Platform::Scene::Vector2;
using Clock = std::chrono::steady_clock;

// The time from the first press of a double tap to the second; below it, the number of moves a
// drag is split into.
constexpr float TapGapSeconds = 0.1f;
constexpr int DragSteps = 10;

// Goes through a stream to keep messages short: 0.5 prints as "0.5", where std::to_string gives
// "0.500000".
std::string Decimal(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx. "é" is the
// bytes C3 A9: C3 counts, A9 does not, so the result is 1.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

// Joins one lambda per command type into a single visitor. std::visit needs a match for each
// alternative, so a command added to DriverCommand without a handler in Execute does not compile.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

// The step is the reciprocal of the frame rate, so FramesPerSecond must be above zero; 60 gives
// about 0.0167 s.
ScriptRunner::ScriptRunner(IDriverHost& host, Options options, std::ostream& out, std::ostream& err)
    : _host(host), _options(options), _out(out), _err(err),
      _step(1.0f / static_cast<float>(options.FramesPerSecond)), _lastFrame(Clock::now()) {}

// Returns 1 only for a command that failed. Reaching the end, a quit command and a client that
// quit by itself all return 0.
int ScriptRunner::Run(const DriverScript& script) {
    for (const DriverLine& line : script.Lines()) {
        try {
            if (!Execute(line.Command)) {
                return 0;
            }
        } catch (const Failure& failure) {
            _err << "line " << line.Number << ": " << failure.Reason << "\n";
            return 1;
        }
        // Looked at after each command, because the frames a command runs may be the ones in which
        // the client quits.
        if (_host.QuitRequested()) {
            _err << "line " << line.Number << ": the client quit\n";
            return 0;
        }
    }
    return 0;
}

// Returns false only for the quit command, which tells Run to stop.
bool ScriptRunner::Execute(const DriverCommand& command) {
    namespace C = DriverCommands;
    bool goOn = true;
    std::visit(Overloaded{
                   [&](const C::Wait& c) { RunFor(c.Seconds); },
                   [&](const C::Frames& c) { RunFrames(c.Count); },
                   [&](const C::Click& c) { Click(c.Path); },
                   [&](const C::Type& c) { Type(c.Path, c.Text); },
                   [&](const C::Select& c) { Select(c.Path, c.Index); },
                   [&](const C::Slide& c) { Slide(c.Path, c.Value); },
                   [&](const C::Press& c) {
                       Press({c.X, c.Y});
                   },
                   [&](const C::Tap& c) { DoubleTap([at = Vector2(c.X, c.Y)] { return at; }); },
                   [&](const C::TapWorld& c) { TapWorld(c.X, c.Z); },
                   [&](const C::TapObject& c) { TapObject(c.Path); },
                   [&](const C::Drag& c) {
                       Drag({c.Dx, c.Dy});
                   },
                   [&](const C::Key& c) {
                       // The script checked the name.
                       const KeyStroke stroke = *KeyNamed(c.Name);
                       // Shift is set on each stroke, false included, so a "tab" after "shift+tab"
                       // does not inherit the held shift.
                       _host.Input().Queue({[stroke](InputState& s) {
                           s.SetShiftHeld(stroke.Shift);
                           s.KeyDown(stroke.Pressed);
                       }});
                       Frame();
                   },
                   [&](const C::WindowKey& c) {
                       std::string error;
                       if (!_host.PressWindowKey(c.Name, error)) {
                           throw Failure{"windowkey " + c.Name + ": " + error};
                       }
                       Frame();
                   },
                   [&](const C::Keys& c) {
                       _host.Input().Queue({[text = c.Text](InputState& s) { s.TypeText(text); }});
                       Frame();
                   },
                   [&](const C::Until& c) { Until(c.State, c.Seconds); },
                   [&](const C::Expect& c) { Expect(c.State); },
                   [&](const C::State&) { _out << _host.Snapshot().ToJson() << "\n"
                                               << std::flush; },
                   [&](const C::Screenshot& c) {
                       std::string error;
                       if (!_host.SaveScreenshot(c.File, error)) {
                           throw Failure{"screenshot " + c.File + ": " + error};
                       }
                   },
                   [&](const C::Quit&) { goOn = false; },
               },
               command);
    return goOn;
}

void ScriptRunner::Frame() {
    // A fast run gives every frame the same step and never sleeps, so its frames don't depend on
    // the machine's speed.
    if (_options.Fast) {
        _host.RunFrame(_step);
        return;
    }
    // Paced from the start of the frame before, so the time that frame took is part of the wait.
    // If it is already past, the sleep returns at once.
    const auto due =
        _lastFrame + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(_step));
    std::this_thread::sleep_until(due);
    const auto now = Clock::now();
    const float delta = std::chrono::duration<float>(now - _lastFrame).count();
    _lastFrame = now;
    // After a long pause (the script was parsing, the machine was busy) one frame must not jump ahead.
    _host.RunFrame(std::min(delta, 0.25f));
}

void ScriptRunner::RunFrames(int count) {
    // A count of zero or less runs nothing, which DoubleTap relies on when two frames already fill
    // its gap.
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void ScriptRunner::RunFor(float seconds) {
    if (_options.Fast) {
        // Rounds up to whole frames. The small subtraction absorbs float error: 0.5 s at 60 frames
        // a second may come out just above 30, and without it that would run 31 frames.
        RunFrames(static_cast<int>(std::ceil(seconds / _step - 1e-4f)));
        return;
    }
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    while (Clock::now() < end) {
        Frame();
    }
}

// Gives only objects that are active along with all their parents; a hidden one fails with a
// message of its own, apart from a missing one.
Platform::Scene::GameObject& ScriptRunner::Find(const std::string& path) const {
    std::string error;
    Platform::Scene::GameObject* object = ResolveObjectPath(_host.World(), path, error);
    if (object == nullptr) {
        throw Failure{error};
    }
    if (!object->ActiveInHierarchy()) {
        throw Failure{"'" + path + "' is not shown"};
    }
    return *object;
}

// Checks for a canvas now, so the failure belongs to this command, but leaves the point to be
// worked out when the returned function is called. Layout changes made in between are then
// followed.
ScriptRunner::Placement ScriptRunner::OnScreen(const Platform::Scene::GameObject& object,
                                               std::function<Vector2()> canvasPoint) {
    const auto* rect = Platform::UI::RectTransform::Of(object);
    const Platform::UI::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    if (canvas == nullptr) {
        throw Failure{"'" + object.Name() + "' is not on a canvas"};
    }
    return [canvas, canvasPoint = std::move(canvasPoint)] { return canvas->CanvasToScreen(canvasPoint()); };
}

ScriptRunner::Placement ScriptRunner::ScreenCentre(const Platform::Scene::GameObject& object) const {
    const auto* rect = Platform::UI::RectTransform::Of(object);
    // The rect may be null here: OnScreen then finds no canvas and throws before the lambda could
    // use it.
    return OnScreen(object, [rect] { return rect->Rect().Center(); });
}

void ScriptRunner::Press(Vector2 screen) {
    Press([screen] { return screen; });
}

// The release lands where the press did.
void ScriptRunner::Press(Placement placement) {
    // Shared by both events, since the down event works out the point and the up event reuses it a
    // frame later, even if the object has moved.
    auto at = std::make_shared<Vector2>(0.0f);
    _host.Input().Queue({[placement = std::move(placement), at](InputState& s) {
        *at = placement();
        s.PointerDown(*at);
    }});
    Frame();
    _host.Input().Queue({[at](InputState& s) { s.PointerUp(*at); }});
    Frame();
}

// Two presses TapGapSeconds apart: the touch input source takes a double tap as a tap on the world.
void ScriptRunner::DoubleTap(const Placement& placement) {
    const auto first = Clock::now();
    Press(placement);
    if (_options.Fast) {
        // The first press has used two frames already. At 60 frames a second that leaves about
        // 0.067 s, or 4 frames, so the second press goes down 6 frames after the first.
        RunFor(TapGapSeconds - 2 * _step);
    } else {
        std::this_thread::sleep_until(first + std::chrono::duration<float>(TapGapSeconds));
    }
    Press(placement);
}

// A tap where the ground point shows, found again at each press (the camera follows the player).
void ScriptRunner::TapWorld(float x, float z) {
    // Tested before any input is sent, so a point that can't be seen fails the command. If it is
    // lost between the two presses, the press goes to (-1, -1), outside the window.
    if (!GroundPointOnScreen(_host.World(), x, z)) {
        throw Failure{"the world point is not on the screen (no camera, or behind it)"};
    }
    const Platform::Scene::Scene& world = _host.World();
    DoubleTap([&world, x, z] { return GroundPointOnScreen(world, x, z).value_or(Vector2(-1.0f)); });
}

// A tap where the object shows, found again at each press (the field's fighters walk, the camera follows).
void ScriptRunner::TapObject(const std::string& path) {
    Platform::Scene::GameObject& object = Find(path);
    if (!ObjectOnScreen(object)) {
        throw Failure{"'" + path + "' is not on the screen (no camera, or behind it)"};
    }
    // A handle, not the reference, because the frames between the presses may destroy the object;
    // Get then gives null.
    const Platform::Scene::ObjectHandle handle = object.Handle();
    DoubleTap([handle] {
        const Platform::Scene::GameObject* target = handle.Get();
        return target == nullptr ? Vector2(-1.0f) : ObjectOnScreen(*target).value_or(Vector2(-1.0f));
    });
}

void ScriptRunner::Click(const std::string& path) {
    Platform::Scene::GameObject& object = Find(path);
    // Only an object with a Selectable is tested for being interactable; others are pressed as
    // they are.
    if (const auto* selectable = object.GetComponent<Platform::UI::Selectable>();
        selectable != nullptr && !selectable->IsInteractable()) {
        throw Failure{"'" + path + "' is not interactable"};
    }
    Press(ScreenCentre(object));
}

// The field is clicked like a person would, its old text removed with backspaces, and the new text typed
// in one frame. The text itself never appears in a message: it may be a password.
void ScriptRunner::Type(const std::string& path, const std::string& text) {
    Platform::Scene::GameObject& object = Find(path);
    auto* field = object.GetComponent<Platform::UI::InputField>();
    if (field == nullptr) {
        throw Failure{"'" + path + "' is not an input field"};
    }
    // The click gives the field the focus, and the check after it keeps the text from being typed
    // into some other field.
    Click(path);
    if (!field->IsFocused()) {
        throw Failure{"'" + path + "' did not take the focus"};
    }
    // Counted in characters, not bytes, as one backspace is sent for each. The caret goes to the
    // end first, because the click may have put it anywhere and backspace removes only what stands
    // before it.
    const std::size_t erase = CodePoints(field->Text());
    field->SetCaretPosition(erase);
    std::vector<Platform::Input::InputFeed::Event> events;
    for (std::size_t i = 0; i < erase; ++i) {
        events.emplace_back([](InputState& s) { s.KeyDown(Platform::Input::Key::Backspace); });
    }
    events.emplace_back([text](InputState& s) { s.TypeText(text); });
    _host.Input().Queue(std::move(events));
    Frame();
}

void ScriptRunner::Select(const std::string& path, int index) {
    Platform::Scene::GameObject& object = Find(path);
    auto* dropdown = object.GetComponent<Platform::UI::Dropdown>();
    if (dropdown == nullptr) {
        throw Failure{"'" + path + "' is not a drop-down"};
    }
    const int count = static_cast<int>(dropdown->Options().size());
    if (index < 0 || index >= count) {
        throw Failure{"'" + path + "' has no option " + std::to_string(index) + " (it has " +
                      std::to_string(count) + ")"};
    }
    // A list that is already open is left alone, since another click on it could close it.
    if (!dropdown->IsExpanded()) {
        Click(path);
    }
    // The option's rectangle is asked for when the press is applied, after the click has had its
    // frames to open the list.
    Press(OnScreen(object, [dropdown, index] { return dropdown->ItemRect(index).Center(); }));
    // The value is read back, so a press that missed the option fails here and not at some later
    // command.
    if (dropdown->Value() != index) {
        throw Failure{"'" + path + "' did not take option " + std::to_string(index)};
    }
}

void ScriptRunner::Slide(const std::string& path, float value) {
    Platform::Scene::GameObject& object = Find(path);
    auto* slider = object.GetComponent<Platform::UI::Slider>();
    if (slider == nullptr) {
        throw Failure{"'" + path + "' is not a slider"};
    }
    if (value < slider->MinValue() || value > slider->MaxValue()) {
        throw Failure{"'" + path + "' goes from " + Decimal(slider->MinValue()) + " to " +
                      Decimal(slider->MaxValue())};
    }
    // The value's share of the range becomes the same share of the width: 25 on a slider from 0 to
    // 100 presses a quarter of the way from the left edge, at mid-height.
    const float fraction = (value - slider->MinValue()) / (slider->MaxValue() - slider->MinValue());
    const auto* layout = Platform::UI::RectTransform::Of(object);
    Press(OnScreen(object, [layout, fraction] {
        const Platform::UI::Rect rect = layout->Rect();
        return Vector2{rect.X + rect.Width * fraction, rect.Center().y};
    }));
}

// From the middle of the window, where the world (or the battle field in it) is seen.
void ScriptRunner::Drag(Vector2 delta) {
    const Vector2 start = WindowSizeOf(_host.World()) * 0.5f;
    _host.Input().Queue({[start](InputState& s) { s.PointerDown(start); }});
    Frame();
    // Moves in even parts with a frame for each, so the client sees a gradual drag. A delta of 100
    // moves 10 at a time, and the last step lands on the full delta.
    for (int i = 1; i <= DragSteps; ++i) {
        const Vector2 at = start + delta * (static_cast<float>(i) / DragSteps);
        _host.Input().Queue({[at](InputState& s) { s.PointerMove(at); }});
        Frame();
    }
    const Vector2 end = start + delta;
    _host.Input().Queue({[end](InputState& s) { s.PointerUp(end); }});
    Frame();
}

// Waits for the network, so it is paced by the wall clock even in a fast run.
void ScriptRunner::Until(const std::string& state, float seconds) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    // Switches Frame to wall-clock pacing for the loop. The old setting is put back before the
    // check below, which may throw, so later commands keep their pacing.
    const bool fast = _options.Fast;
    _options.Fast = false;
    // A state that already matches runs no frame at all. A quit also ends the wait early.
    while (_host.StateName() != state && Clock::now() < deadline && !_host.QuitRequested()) {
        Frame();
    }
    _options.Fast = fast;
    // Asked again after the loop, so a state reached in the very last frame still counts, even
    // past the deadline.
    if (_host.StateName() != state) {
        const std::string now = _host.StateName().empty() ? "no state" : _host.StateName();
        throw Failure{"until " + state + ": still " + now + " after " + Decimal(seconds) + " s"};
    }
}

// Checks the state as it is now, without running a frame; a script that has to wait for it uses
// until.
void ScriptRunner::Expect(const std::string& state) const {
    if (_host.StateName() != state) {
        const std::string now = _host.StateName().empty() ? "no state" : _host.StateName();
        throw Failure{"expected " + state + ", the state is " + now};
    }
}

} // namespace TuvraClient::Launcher
