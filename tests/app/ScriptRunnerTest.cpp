/*
 * Checks script commands from their text to their effect on widgets, input and output. The fixture
 * parses the text and gives it to a ScriptRunner, which feeds input to TestHost and runs its
 * frames; the host's event system passes that input on to the widgets. A run returns 0, or 1 with
 * the failing line and the reason in Err. The host lives through all runs of a test, so its
 * widgets, clock and frame count carry over, while each run counts its lines from 1.
 */
#include "app/driver/ScriptRunner.h"

#include "app/driver/IDriverHost.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <utility>
#include <vector>

namespace TuvraClient::Launcher {
namespace {

using Platform::UI::Rect;
using testing::ElementsAre;
using testing::HasSubstr;

// A small client: one canvas of widgets, the event system reading an input feed, and a state name the
// test switches after a number of frames.
class TestHost final : public IDriverHost {
public:
    TestHost() {
        Feed.AttachTo(Scene);
        Events.AttachToFrames();
        // Notes the engine time of each press, so a test can measure the gap between two of them.
        Scene.AddFrameHook(Platform::Scene::FramePhase::Update, [this] {
            if (Pointer.PointerWentDown()) {
                Presses.push_back(Scene.GetClock().Time());
            }
        });
    }

    // Zero anchors and pivot tie the rectangle to the canvas's lower left corner and make the size
    // delta its full size: {100, 100, 200, 60} covers x from 100 to 300 and y from 100 to 160. The
    // caller adds the widget to the returned object.
    Platform::Scene::GameObject& Place(const std::string& name, const Rect& rect) {
        auto& object = Platform::UI::RectTransform::CreateObject(Scene, name, &Canvas.gameObject());
        auto& layout = *Platform::UI::RectTransform::Of(object);
        layout.SetAnchors(Platform::Scene::Vector2(0.0f), Platform::Scene::Vector2(0.0f));
        layout.SetPivot(Platform::Scene::Vector2(0.0f));
        layout.SetAnchoredPosition(rect.Min());
        layout.SetSizeDelta(rect.Size());
        return object;
    }

    void RunFrame(float delta) override {
        Scene.RunFrame(delta);
        // Frames is counted over the host's whole life and matched exactly, so the state switches
        // once, at the end of that frame. The default of -1 never matches, as the first count is
        // 1.
        if (++Frames == SwitchAtFrame) {
            State = NextState;
        }
    }
    const Platform::Scene::Scene& World() const override { return Scene; }
    Platform::Input::InputFeed& Input() override { return Feed; }
    std::string StateName() const override { return State; }
    ClientSnapshot Snapshot() const override {
        ClientSnapshot snapshot;
        snapshot.State = State;
        snapshot.Time = Scene.GetClock().Time();
        return snapshot;
    }
    bool QuitRequested() const override { return false; }

    // The order of these members matters: Feed is built from Pointer, and Canvas and Events from
    // Scene, so the sources have to come first.
    Platform::Scene::Scene Scene;
    Platform::Input::InputState Pointer;
    Platform::Input::InputFeed Feed{Pointer};
    Platform::UI::Canvas& Canvas = Platform::UI::Canvas::Create(Scene);
    Platform::UI::EventSystem Events{Scene, Pointer};
    std::string State = "LoginState";
    std::string NextState;
    int SwitchAtFrame = -1;
    int Frames = 0;
    std::vector<double> Presses;
};

class ScriptRunnerTest : public testing::Test {
protected:
    int Run(const std::string& text, bool fast = true) {
        std::string error;
        const auto script = DriverScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        ScriptRunner runner(Host, {fast}, Out, Err);
        return runner.Run(*script);
    }

    TestHost Host;
    std::ostringstream Out;
    std::ostringstream Err;
};

TEST_F(ScriptRunnerTest, ClicksReachTheWidgetThroughTheEventSystem) {
    auto& login = Host.Place("LoginButton", {100, 100, 200, 60}).AddComponent<Platform::UI::Button>();
    int clicks = 0;
    login.OnClick.Subscribe([&] { ++clicks; });
    EXPECT_EQ(Run("click LoginButton\nclick LoginButton\n"), 0) << Err.str();
    EXPECT_EQ(clicks, 2);

    login.SetInteractable(false);
    EXPECT_EQ(Run("state\nclick LoginButton\n"), 1);
    EXPECT_EQ(Err.str(), "line 2: 'LoginButton' is not interactable\n");
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptRunnerTest, TypingReplacesTheTextOfAFieldAndMessagesNeverShowIt) {
    auto& field = Host.Place("PasswordInput", {100, 300, 400, 60}).AddComponent<Platform::UI::InputField>();
    field.SetContentType(Platform::UI::ContentType::Password);
    field.SetText("old");
    // The text is the rest of the line after the object's name, so the space inside it is typed as
    // well.
    EXPECT_EQ(Run("type PasswordInput сек рет\n"), 0) << Err.str();
    EXPECT_EQ(field.Text(), "сек рет");

    // The object does not exist, so the command fails. The message must leave out the text, which
    // could be a password.
    EXPECT_EQ(Run("type Nowhere hunter2\n"), 1);
    EXPECT_THAT(Err.str(), testing::Not(HasSubstr("hunter2")));
}

TEST_F(ScriptRunnerTest, SelectAndSlidePickValuesAsAPointerWould) {
    auto& mode = Host.Place("Mode", {100, 600, 300, 50}).AddComponent<Platform::UI::Dropdown>();
    mode.SetOptions({{"2D", {}}, {"3D", {}}, {"Off", {}}});
    auto& zoom = Host.Place("Zoom", {100, 900, 500, 40}).AddComponent<Platform::UI::Slider>();
    zoom.SetRange(0.0f, 10.0f);
    // Options count from 0, so 2 is "Off" and 3 is one past the end. The slider takes a value in
    // its own range; the pointer lands close to it, not exactly, as 10 over a width of 500 is
    // about 0.02 a unit.
    EXPECT_EQ(Run("select Mode 2\nslide Zoom 2.5\n"), 0) << Err.str();
    EXPECT_EQ(mode.Value(), 2);
    EXPECT_NEAR(zoom.Value(), 2.5f, 0.05f);
    EXPECT_EQ(Run("select Mode 3\n"), 1);
    EXPECT_EQ(Err.str(), "line 1: 'Mode' has no option 3 (it has 3)\n");
}

TEST_F(ScriptRunnerTest, FastWaitsAdvanceEngineTimeAndATapIsTwoPressesATenthApart) {
    EXPECT_EQ(Run("wait 1\ntap 960 540\nstate\n"), 0) << Err.str();
    ASSERT_EQ(Host.Presses.size(), 2u);
    // A wait of 1 s runs as 60 frames of 1/60 s, and the first press is seen in the frame after
    // them, at about 1.017 s. The second comes 0.1 s, or six frames, later.
    EXPECT_NEAR(Host.Presses[0], 1.0 + 1.0 / 60, 1e-4);
    EXPECT_NEAR(Host.Presses[1] - Host.Presses[0], 0.1, 1e-4);
    EXPECT_THAT(Out.str(), HasSubstr(R"("state":"LoginState")"));
}

TEST_F(ScriptRunnerTest, UntilRunsFramesUntilTheStateAndExpectChecksIt) {
    Host.NextState = "GameplayState";
    Host.SwitchAtFrame = 3;
    // The script's quit ends the run with success, so the last line, which would fail in
    // GameplayState, is not reached.
    EXPECT_EQ(Run("until GameplayState 5\nexpect GameplayState\nquit\nexpect LoginState\n"), 0) << Err.str();

    // The frame count is already past SwitchAtFrame, so the state can no longer change and the
    // limit of 0.05 s runs out.
    EXPECT_EQ(Run("until BattleState 0.05\n"), 1);
    EXPECT_EQ(Err.str(), "line 1: until BattleState: still GameplayState after 0.05 s\n");
}

TEST_F(ScriptRunnerTest, EachKeyReachesTheInputAsItsOwnKey) {
    using Platform::Input::Key;
    std::vector<std::pair<Key, bool>> pressed;
    std::string typed;
    // The hook writes to locals of this test through references, so no frame may run after the
    // test body ends.
    Host.Scene.AddFrameHook(Platform::Scene::FramePhase::Update, [&] {
        for (Key key :
             {Key::Escape, Key::Digit1, Key::Digit2, Key::Digit3, Key::Tab, Key::Enter, Key::Up, Key::Down}) {
            // Looks for the moment a key goes down, not for a held key, so a press lasting several
            // frames is listed once.
            if (Host.Pointer.KeyWentDown(key)) {
                pressed.emplace_back(key, Host.Pointer.ShiftHeld());
            }
        }
        typed += Host.Pointer.InputString();
    });
    // Shift+tab and tab are the same Key and differ only in the shift flag. The keys command
    // delivers text and not presses, so its "1" adds no second Digit1, while the single digits
    // pressed with key add nothing to the typed text. The newline at the end of that text comes
    // from enter.
    EXPECT_EQ(Run("key 3\nkey escape\nkey 1\nkey 2\nkey shift+tab\nkey tab\nkeys Вася 1\nkey up\nkey down\n"
                  "key enter\n"),
              0)
        << Err.str();
    using P = std::pair<Key, bool>;
    EXPECT_THAT(pressed, ElementsAre(P{Key::Digit3, false}, P{Key::Escape, false}, P{Key::Digit1, false},
                                     P{Key::Digit2, false}, P{Key::Tab, true}, P{Key::Tab, false},
                                     P{Key::Up, false}, P{Key::Down, false}, P{Key::Enter, false}));
    EXPECT_EQ(typed, "Вася 1\n");
}

TEST_F(ScriptRunnerTest, AScreenshotWithoutAWindowFailsWithTheReason) {
    EXPECT_EQ(Run("screenshot shot.png\n"), 1);
    EXPECT_EQ(Err.str(), "line 1: screenshot shot.png: screenshots need a window (this run is headless)\n");
}

TEST_F(ScriptRunnerTest, AFailedExpectationNamesBothStates) {
    EXPECT_EQ(Run("expect GameplayState\n"), 1);
    EXPECT_EQ(Err.str(), "line 1: expected GameplayState, the state is LoginState\n");
}

} // namespace
} // namespace TuvraClient::Launcher
