/*
 * Tests the game overlay, the scan and craft progress panels and the stored interface settings by
 * running input and scene frames by hand. Overlay tests press buttons or keys, then look at the
 * current state, the raised events, the bytes sent to the scripted socket or the settings store. A
 * key press passes through the input frame, the event system and then the scene frame, in that
 * order. The layout tests compare rectangles in canvas units, which differ from window pixels once
 * the interface is scaled.
 */
#include "core/fsm/FsmTestSupport.h"
#include "core/log/IAppLogger.h"
#include "network/requests/WorldRequests.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "panels/PanelTestSupport.h"
#include "panels/chat/ChatPanel.h"
#include "panels/components/UISwitch.h"
#include "panels/components/WidgetBuilder.h"
#include "panels/overlay/CraftProgressPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "platform/common/Log.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Platform::Scene::Color;
using Platform::Scene::Vector3;
using TuvraClient::Base::AppFSM::IAppState;
using TuvraClient::UI::UIOverlay;

class DiscardingLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view) override {}
};

// The overlay on a canvas, wired to the real states and a session over a scripted connection; frames
// run the scene by hand.
class OverlayTest : public PanelTests::PanelFixture, public testing::Test {
protected:
    // The stored settings go in before Construct so that the overlay can start from them. The raw
    // socket pointer is taken before the move, because the session owns the socket afterwards; it
    // stays usable while Session lives. Gameplay is entered before the overlay is shown, and a
    // frame of no length lets the scene run once before a test begins.
    explicit OverlayTest(UIOverlay::Switches config = {}, std::map<std::string, std::string> stored = {}) {
        Platform::Log::SetConsoleEnabled(false);
        canvas.SetLayoutSize(UIOverlay::LayoutSize);
        Settings.Values = std::move(stored);
        auto socket = std::make_unique<TuvraClient::Network::ScriptedWebSocket>();
        _socket = socket.get();
        Session = std::make_unique<TuvraClient::Network::SessionController>(std::move(socket), "k", Logger);
        _socket->Open();
        Overlay.Construct({.AppFsm = States.Fsm,
                           .States = States.States,
                           .Session = *Session,
                           .Async = Async,
                           .Chat = &Chat,
                           .SetCameraDistance = [this](float distance) { CameraDistance = distance; },
                           .Config = config,
                           .AppVersion = "1.0.7",
                           .Input = &input,
                           .Events = &events,
                           .Settings = &Settings});
        States.Fsm.ChangeState(States.States.Gameplay);
        Overlay.Show(true);
        scene.RunFrame(0.0f);
    }

    void Frame(float seconds) { scene.RunFrame(seconds); }
    // One frame in which `typed` is typed and then `keys` go down.
    void Keys(std::initializer_list<Platform::Input::Key> keys, const std::string& typed = "") {
        input.BeginFrame();
        input.TypeText(typed);
        for (Platform::Input::Key key : keys) {
            input.KeyDown(key);
        }
        events.Process();
        Frame(0.02f);
    }
    // Where a point `units` right of and above the lower left corner of the 1920 x 1080 window is drawn
    // at an interface scale, worked out by hand (window y runs down).
    static Platform::Scene::Vector2 ScaledScreen(Platform::Scene::Vector2 units, float scale) {
        return {units.x * scale, 1080.0f - units.y * scale};
    }
    static Platform::UI::Rect RectOf(const Platform::Scene::Component& widget) {
        return Platform::UI::RectTransform::Of(widget.gameObject())->Rect();
    }
    static Platform::Scene::Vector2 CentreOf(const Platform::Scene::Component& widget) {
        return RectOf(widget).Center();
    }
    // The comparisons are strict, so two rectangles that merely share an edge do not overlap.
    static bool Overlapping(const Platform::UI::Rect& a, const Platform::UI::Rect& b) {
        return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
    }
    struct Control {
        std::string Name;
        Platform::UI::Rect Rect;
    };
    // The overlay's shown controls and labels, and the settings pop-up (which lies over them).
    std::vector<Control> ShownControls() const {
        std::vector<Control> controls;
        for (const Platform::Scene::GameObject* child : Overlay.gameObject().Children()) {
            // The settings pop-up is taken even while hidden, so its bounds are checked without
            // opening it.
            if (child->ActiveSelf() || child == Overlay.SettingsPanel) {
                controls.push_back({child->Name(), Platform::UI::RectTransform::Of(*child)->Rect()});
            }
        }
        return controls;
    }
    // Uses the pop-up as a player would and closes it again, so that it does not cover the overlay
    // for later presses.
    void ShowFpsCounter() {
        Keys({Platform::Input::Key::O});
        ClickOn(Overlay.FpsToggle->gameObject());
        ClickOn(Overlay.CloseSettingsButton->gameObject());
    }
    // Press and release fall in separate input frames at a raw window point. Unlike ClickOn, it
    // takes no widget, so a test can press where a control used to be.
    void ClickScreen(Platform::Scene::Vector2 screen) {
        for (const bool down : {true, false}) {
            input.BeginFrame();
            down ? input.PointerDown(screen) : input.PointerUp(screen);
            events.Process();
        }
    }
    Color ChatTint() const {
        return Overlay.ChatButton->gameObject().GetComponent<Platform::UI::Image>()->Color();
    }

    // Declared before Session, so the logger is still alive when the session is destroyed.
    DiscardingLogger Logger;
    FsmTest::StatesHarness States;
    std::unique_ptr<TuvraClient::Network::SessionController> Session;
    Platform::Scene::AsyncProvider& Async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    // The overlay is given this panel's address, and raising ChatMsgReceived on it acts as an
    // arriving message.
    TuvraClient::UI::ChatPanel& Chat = TuvraClient::UI::ChatPanel::Create(canvas.gameObject());
    UIOverlay& Overlay = UIOverlay::Create(canvas.gameObject());
    // Written by the SetCameraDistance callback, which lets a test see what the zoom slider asked
    // for.
    float CameraDistance = 0.0f;
    PanelTests::MemorySettingsStore Settings;

    TuvraClient::Network::ScriptedWebSocket* _socket = nullptr;
};

// Both choices are functions because the cases are created before any fixture exists; each test
// applies them to its own overlay and states.
struct ButtonCase {
    const char* Name;
    std::function<Platform::UI::Button*(UIOverlay&)> Button;
    std::function<IAppState&(TuvraClient::Base::AppFSM::AppStates&)> Opens;
};

class OverlayButtonTest : public OverlayTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(OverlayButtonTest, EachScreenButtonSwitchesToItsState) {
    ClickOn(GetParam().Button(Overlay)->gameObject());
    EXPECT_EQ(States.Fsm.CurrentState(), &GetParam().Opens(States.States));
}

// The prefix is left empty and Name becomes the end of the test's name, so it must be unique and
// free of spaces. The lambdas spell out IAppState& because a deduced return type would copy the
// state, and the test compares addresses.
INSTANTIATE_TEST_SUITE_P(, OverlayButtonTest,
                         testing::Values(ButtonCase{"Minimap", [](UIOverlay& o) { return o.MinimapButton; },
                                                    [](auto& s) -> IAppState& { return s.Map; }},
                                         ButtonCase{"Chat", [](UIOverlay& o) { return o.ChatButton; },
                                                    [](auto& s) -> IAppState& { return s.Chat; }},
                                         ButtonCase{"Bag", [](UIOverlay& o) { return o.BagButton; },
                                                    [](auto& s) -> IAppState& { return s.Bag; }},
                                         ButtonCase{"Magic", [](UIOverlay& o) { return o.MagicButton; },
                                                    [](auto& s) -> IAppState& { return s.Magic; }},
                                         ButtonCase{"Abils", [](UIOverlay& o) { return o.AbilsButton; },
                                                    [](auto& s) -> IAppState& { return s.Abils; }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OverlayTest, AutoMoveScanHealSettingsAndZoomDoWhatTheyShow) {
    int autoMoves = 0;
    int scans = 0;
    Overlay.AutoMove.Subscribe([&] { ++autoMoves; });
    Overlay.StartScan.Subscribe([&] { ++scans; });
    ClickOn(Overlay.AutoMoveButton->gameObject());
    ClickOn(Overlay.ScanButton->gameObject());
    EXPECT_EQ(autoMoves, 1);
    EXPECT_EQ(scans, 1);

    // The heal button starts hidden and has to be allowed before it can be pressed.
    Overlay.AllowHeal(true);
    ClickOn(Overlay.HealButton->gameObject());
    // One message in total also shows that the scan and auto-move presses sent nothing themselves.
    ASSERT_EQ(_socket->Sent.size(), 1u);
    // The socket holds the bytes as they were sent; applying the session's Xor to them gives back
    // the request text.
    const auto sent = Session->Xor(_socket->Sent[0]);
    EXPECT_EQ(std::string(sent.begin(), sent.end()),
              TuvraClient::Network::Requests::HealRequest{}.ToString());

    ClickOn(Overlay.SettingsButton->gameObject());
    EXPECT_TRUE(Overlay.SettingsPanel->ActiveSelf());
    Overlay.ZoomSlider->SetValue(11.0f);
    EXPECT_FLOAT_EQ(CameraDistance, 11.0f);
    ClickOn(Overlay.ChatButton->gameObject());
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay) << "the pop-up's shade takes the press";
    ClickOn(Overlay.CloseSettingsButton->gameObject());
    EXPECT_FALSE(Overlay.SettingsPanel->ActiveSelf());
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);
}

TEST_F(OverlayTest, EscapeClosesTheSettingsPopUpAndIsNotAlsoTheGamesBackKey) {
    ClickOn(Overlay.SettingsButton->gameObject());
    ASSERT_TRUE(Overlay.SettingsPanel->ActiveSelf());
    // The pop-up takes the key and the event system then reports it as handled, which is how the
    // rest of the game can tell not to act on it too.
    Key(Platform::Input::Key::Escape);
    EXPECT_FALSE(Overlay.SettingsPanel->ActiveSelf());
    EXPECT_TRUE(events.HandledBackKey());
}

// The first press reports true, so the overlay starts out walking. FlipMoveMode reports just as a
// press does, and the press after disabling adds nothing to the list.
TEST_F(OverlayTest, TheSwitchReportsRunAndWalkAndIgnoresPressesWhileDisabled) {
    std::vector<bool> modes;
    Overlay.MoveModeChanged.Subscribe([&](bool running) { modes.push_back(running); });
    ClickOn(Overlay.MoveModeSwitch->gameObject());
    Overlay.FlipMoveMode();
    Overlay.EnableMoveMode(false);
    ClickOn(Overlay.MoveModeSwitch->gameObject());
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
}

TEST_F(OverlayTest, TheMinimapAndCompassTurnWithTheCameraYaw) {
    auto& camera = scene.CreateObject("Camera");
    camera.AddComponent<Platform::Scene::Camera>();
    // The pitch of 30 degrees is there to be ignored: the yaw of 90 alone becomes a turn about z,
    // with x and y left at zero.
    camera.transform().SetEulerAngles({30.0f, 90.0f, 0.0f});
    Frame(0.1f);
    for (auto* turned : {Overlay.Minimap, Overlay.Compass}) {
        const Vector3 angles = turned->transform().EulerAngles();
        EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
        EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
        EXPECT_NEAR(angles.z, 90.0f, 1e-3f);
    }
}

TEST_F(OverlayTest, TheBuildLineHasVersionPositionChunkAndTime) {
    Overlay.DateTime = Platform::CivilTime{.Year = 2025, .Month = 12, .Day = 23, .Hour = 12};
    // The line's "y" is the third component of the position, -40.25, and the height of 3 is not
    // printed. Minutes and seconds were not set and appear as 00.
    Overlay.UpdateCoordinates({12.5f, 3.0f, -40.25f}, {101, 99});
    EXPECT_EQ(Overlay.BuildNumberLabel->Text(), "1.0.7 x: 12.5 y: -40.25 [101 99] time: 23.12.2025 12:00:00");
}

TEST_F(OverlayTest, AChatMessageBlinksTheButtonSixTimesEndingAtRestAndABlinkIsNotRestarted) {
    const Color rest = Overlay.ChatMsgBtnColors[0];
    const Color alert = Overlay.ChatMsgBtnColors[1];
    Chat.ChatMsgReceived.Raise();
    std::vector<Color> tints;
    // The tint changes once in each 0.1 s frame, starting with the alert colour, so six frames
    // hold three flashes and end at rest. The second message comes after the third frame; a
    // restart would leave the blink running past the sixth.
    for (int frame = 0; frame < 6; ++frame) {
        Frame(0.1f);
        tints.push_back(ChatTint());
        if (frame == 2) {
            Chat.ChatMsgReceived.Raise(); // neither restarts nor lengthens the running blink
        }
    }
    EXPECT_EQ(tints, (std::vector<Color>{alert, rest, alert, rest, alert, rest}));
    EXPECT_FALSE(Overlay.IsBlinking());
    Frame(0.1f);
    EXPECT_EQ(ChatTint(), rest);

    Chat.ChatMsgReceived.Raise();
    Frame(0.1f);
    EXPECT_EQ(ChatTint(), alert) << "after the blink ended the next message blinks again";
}

class OverlayWithoutScanTest : public OverlayTest {
protected:
    // These switches are fixed at construction and outrank later calls: neither
    // ShowScanButton(true) nor AllowHeal(true) brings a disabled button back. The magic button,
    // which is not switched off, shows that the overlay itself is visible.
    OverlayWithoutScanTest()
        : OverlayTest({.DisableBag = true, .DisableScan = true, .DisableHealBtn = true}) {}
};

TEST_F(OverlayWithoutScanTest, SwitchedOffControlsStayHidden) {
    EXPECT_FALSE(Overlay.ScanButton->gameObject().ActiveSelf());
    EXPECT_FALSE(Overlay.BagButton->gameObject().ActiveSelf());
    EXPECT_TRUE(Overlay.MagicButton->gameObject().ActiveSelf());
    Overlay.ShowScanButton(false);
    Overlay.ShowScanButton(true);
    EXPECT_FALSE(Overlay.ScanButton->gameObject().ActiveSelf()) << "gathering ended: still no scan";
    Overlay.AllowHeal(true);
    EXPECT_FALSE(Overlay.HealButton->gameObject().ActiveSelf());
}

// The scan panel over the real states: shown by the progress state, it leaves to gameplay.
class ScanPanelTest : public PanelTests::PanelFixture, public testing::Test {
protected:
    ScanPanelTest() {
        Panel.Construct(States.Fsm, States.States.Gameplay, input);
        Panel.ScanCompleted.Subscribe([this] { ++Completions; });
    }

    // The progress state is entered first, because RunFor stops at once when that state is not
    // current.
    void StartScan(float seconds) {
        States.Fsm.ChangeState(States.States.Progress);
        Panel.StartProgress(TuvraClient::UI::ProgressVisualizerPanel::ScanTitle, seconds);
        Panel.Show(true);
    }
    // Runs frames of `step` for `seconds`, stopping once the panel has left the progress state.
    void RunFor(float seconds, float step = 0.1f) {
        // Adding 0.1 repeatedly gathers rounding error, and the small margin keeps that from
        // causing an extra frame: 3.8 seconds means 38 frames. The input frame is begun anew each
        // time so that an earlier press is not seen again.
        for (float t = 0.0f; t < seconds - 1e-4f && Scanning(); t += step) {
            input.BeginFrame();
            scene.RunFrame(step);
        }
    }
    // Press and release share one input frame, and the scene frame after them is where the panel
    // can notice the press.
    void Press() {
        input.BeginFrame();
        input.PointerDown({10.0f, 10.0f});
        input.PointerUp({10.0f, 10.0f});
        scene.RunFrame(0.1f);
    }
    bool Scanning() const { return States.Fsm.IsCurrent(States.States.Progress); }

    FsmTest::StatesHarness States;
    TuvraClient::UI::ProgressVisualizerPanel& Panel =
        TuvraClient::UI::ProgressVisualizerPanel::Create(canvas.gameObject());
    int Completions = 0;
};

TEST_F(ScanPanelTest, AFourSecondScanCompletesOnceAfterFourSecondsAndReturnsToPlay) {
    StartScan(4.0f);
    EXPECT_EQ(Panel.Title->Text(), "ИДЕТ\nПОИСК");
    RunFor(3.8f);
    EXPECT_EQ(Completions, 0);
    EXPECT_TRUE(Scanning());
    // Up to 4.2 seconds would pass in all, but the loop ends as soon as the panel returns to
    // gameplay. The margin keeps the test from depending on the exact frame in which four seconds
    // are reached.
    RunFor(0.4f);
    EXPECT_EQ(Completions, 1);
    EXPECT_FALSE(Scanning());
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);
}

TEST_F(ScanPanelTest, APressCancelsWithoutCompletionAndANewScanStartsEmpty) {
    StartScan(4.0f);
    RunFor(2.0f);
    // Half of the four seconds have passed, so the fill is near 0.5; the lower bound leaves room
    // for rounding. It also proves that there was progress to clear before the new scan starts at
    // zero.
    EXPECT_GT(Panel.Progress->FillAmount(), 0.4f);
    Press();
    EXPECT_EQ(Completions, 0);
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);

    Panel.Show(false);
    StartScan(4.0f);
    EXPECT_FLOAT_EQ(Panel.Progress->FillAmount(), 0.0f);
}

// A duration of zero means no time limit, not instant completion: the fill stays at zero for ten
// seconds and a press is what ends it, without counting as completed.
TEST_F(ScanPanelTest, AScanOfNoDurationWaitsForAPress) {
    StartScan(0.0f);
    RunFor(10.0f);
    EXPECT_FLOAT_EQ(Panel.Progress->FillAmount(), 0.0f);
    EXPECT_TRUE(Scanning());
    Press();
    EXPECT_FALSE(Scanning());
    EXPECT_EQ(Completions, 0);
}

class CraftPanelTest : public PanelTests::PanelFixture, public testing::Test {
protected:
    TuvraClient::UI::CraftProgressPanel& Panel =
        TuvraClient::UI::CraftProgressPanel::Create(canvas.gameObject());
};

TEST_F(CraftPanelTest, CountsDownWholeSecondsAndHidesOnTheFirstFrameAtOrBelowZero) {
    Panel.SetTimer(2.7f);
    Panel.Show(true);
    std::vector<std::string> captions;
    // After each frame 2.2, 1.7, 1.2, 0.7, 0.2 and -0.3 seconds remain. The fraction is dropped,
    // so the captions read 2, 1, 1, 0, 0, 0, and the last one is written in the same frame that
    // hides the panel.
    for (int frame = 0; frame < 6 && Panel.IsShown(); ++frame) {
        scene.RunFrame(0.5f);
        captions.push_back(Panel.Title->Text());
    }
    const std::string prefix = "СБОР РЕСУРСОВ...\n";
    EXPECT_EQ(captions, (std::vector<std::string>{prefix + "2", prefix + "1", prefix + "1", prefix + "0",
                                                  prefix + "0", prefix + "0"}));
    EXPECT_FALSE(Panel.IsShown());
    EXPECT_FLOAT_EQ(Panel.Progress->FillAmount(), 0.0f);
}

// Shortcuts.

using Platform::Input::Key;

struct ShortcutCase {
    const char* Name;
    Key Pressed;
    std::function<IAppState&(TuvraClient::Base::AppFSM::AppStates&)> Opens;
};

class OverlayShortcutTest : public OverlayTest, public testing::WithParamInterface<ShortcutCase> {};

TEST_P(OverlayShortcutTest, EachScreenKeyOpensItsButtonsState) {
    Keys({GetParam().Pressed});
    EXPECT_EQ(States.Fsm.CurrentState(), &GetParam().Opens(States.States));
}

INSTANTIATE_TEST_SUITE_P(
    , OverlayShortcutTest,
    testing::Values(ShortcutCase{"C", Key::C, [](auto& s) -> IAppState& { return s.Chat; }},
                    ShortcutCase{"B", Key::B, [](auto& s) -> IAppState& { return s.Bag; }},
                    ShortcutCase{"M", Key::M, [](auto& s) -> IAppState& { return s.Map; }},
                    ShortcutCase{"K", Key::K, [](auto& s) -> IAppState& { return s.Magic; }},
                    ShortcutCase{"L", Key::L, [](auto& s) -> IAppState& { return s.Abils; }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OverlayTest, TheOtherKeysPressTheirButtonsAndAHiddenButtonsKeyDoesNothing) {
    int autoMoves = 0;
    int scans = 0;
    std::vector<bool> modes;
    Overlay.AutoMove.Subscribe([&] { ++autoMoves; });
    Overlay.StartScan.Subscribe([&] { ++scans; });
    Overlay.MoveModeChanged.Subscribe([&](bool running) { modes.push_back(running); });
    // Three keys go down in one frame and each acts once, so one shortcut does not use up the
    // frame for the others.
    Keys({Key::Space, Key::F, Key::R});
    EXPECT_EQ(autoMoves, 1);
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(modes, std::vector<bool>{true});

    Keys({Key::H});
    EXPECT_TRUE(_socket->Sent.empty()) << "the heal button is hidden for this account";
    Overlay.EnableMoveMode(false);
    Keys({Key::R});
    EXPECT_EQ(modes, std::vector<bool>{true}) << "a disabled switch ignores its key as it does a press";

    Keys({Key::O});
    EXPECT_TRUE(Overlay.SettingsPanel->ActiveSelf());
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);
}

TEST_F(OverlayTest, KeysTypeIntoAnEditedFieldEvenInTheFrameItsEditEnds) {
    auto& field = TuvraClient::UI::Components::WidgetBuilder::Input(canvas.gameObject(), "Field",
                                                                    {0.0f, 250.0f}, {400.0f, 60.0f});
    ClickOn(field.gameObject());
    ASSERT_TRUE(field.IsFocused());
    // B and Space are shortcuts, but while the field is focused they may only type. In the next
    // frame Enter ends the edit, and C must still count as typing, or the chat would open.
    Keys({Key::B, Key::Space}, "b ");
    Keys({Key::C, Key::Enter}, "c");
    EXPECT_EQ(field.Text(), "b c");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);

    Keys({Key::B});
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Bag) << "once the edit is over keys act again";
}

TEST_F(OverlayTest, ShortcutsActOnlyInTheGameplayState) {
    int autoMoves = 0;
    Overlay.AutoMove.Subscribe([&] { ++autoMoves; });
    States.Fsm.ChangeState(States.States.Chat);
    // In gameplay B opens the bag and Space starts auto-move; here the chat state is current and
    // both are ignored.
    Keys({Key::B, Key::Space});
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Chat);
    EXPECT_EQ(autoMoves, 0);
}

// The hint is a child object drawn on the button, so a press that lands on it has to reach the
// button above it in the hierarchy.
TEST_F(OverlayTest, APressOnAKeyHintStillPressesItsButton) {
    const auto* hint = Overlay.ChatButton->transform().Find("KeyHint");
    ASSERT_NE(hint, nullptr);
    ClickOn(hint->gameObject());
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Chat);
}

// The settings pop-up.

TEST_F(OverlayTest, TheChosenScaleAppliesOnClosingAndMovesWherePressesLand) {
    Keys({Key::O});
    Overlay.ScaleSlider->SetValue(73.0f);
    // The slider's 126 becomes 125, and closing the pop-up applies and stores that last choice,
    // not the earlier one.
    Overlay.ScaleSlider->SetValue(126.0f);
    EXPECT_EQ(Overlay.ScaleCaption->Text(), "Масштаб: 125 %");
    EXPECT_FLOAT_EQ(canvas.InterfaceScale(), 1.0f) << "not while the slider may still be dragged";
    ClickOn(Overlay.CloseSettingsButton->gameObject());
    EXPECT_FLOAT_EQ(canvas.InterfaceScale(), 1.25f);
    EXPECT_EQ(Settings.Values["InterfaceScale"], "125");

    // The abilities button keeps its distance from the lower left corner in units: at 125 % it has left
    // the place it had at 100 %, and a press where it is drawn now reaches it.
    const Platform::Scene::Vector2 abilities = CentreOf(*Overlay.AbilsButton);
    ClickScreen(ScaledScreen(abilities, 1.0f));
    EXPECT_NE(States.Fsm.CurrentState(), &States.States.Abils) << "a neighbour grew over the old place";
    // The press before may have opened another screen, so gameplay is restored to give the next
    // press the same starting point.
    States.Fsm.ChangeState(States.States.Gameplay);
    ClickScreen(ScaledScreen(abilities, 1.25f));
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Abils);

    // Called directly, the scale takes effect and is stored at once, and a value above the range
    // is brought down to 200. The note below it is 1920 / 1380 = 1.391, shown as 139 %; it
    // disappears at 125 because that still fits.
    Overlay.SetInterfaceScale(500);
    EXPECT_FLOAT_EQ(canvas.InterfaceScale(), 2.0f);
    EXPECT_EQ(Settings.Values["InterfaceScale"], "200");
    // A 16:9 window holds the overlay whole up to 1920 / 1380 of its fit.
    EXPECT_EQ(Overlay.ScaleCaption->Text(), "Масштаб: 200 %");
    EXPECT_EQ(Overlay.ScaleNote->Text(), "вмещается 139 %");
    Overlay.SetInterfaceScale(125);
    EXPECT_EQ(Overlay.ScaleNote->Text(), "");
}

// Whatever the window and the scale, every control of the overlay lies inside the window, clear of the
// others, and the corner controls stay in their corners.
TEST_F(OverlayTest, EveryControlStaysOnScreenAndApartAtEveryScaleAndAspect) {
    using Platform::Scene::Vector2;
    // Controls that start hidden are turned on first, so that the overlay is checked at its most
    // crowded.
    Overlay.AllowHeal(true);
    Overlay.AllowBuildInfo(true);
    ShowFpsCounter();
    const Vector2 windows[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {2560, 1080}, {3840, 2160}};
    for (const Vector2 window : windows) {
        for (const int percent : {75, 100, 150, 200}) {
            // The window changes before the scale is set, so the scale is applied to the new
            // window, and the canvas size in units is read after both.
            canvas.SetWindowSize(window);
            Overlay.SetInterfaceScale(percent);
            const std::string label = std::to_string(static_cast<int>(window.x)) + " x " +
                                      std::to_string(static_cast<int>(window.y)) + " at " +
                                      std::to_string(percent) + " %";
            const Vector2 size = canvas.Size();
            const std::vector<Control> controls = ShownControls();
            for (auto control = controls.begin(); control != controls.end(); ++control) {
                const Platform::UI::Rect& rect = control->Rect;
                EXPECT_TRUE(rect.X >= 0.0f && rect.Y >= 0.0f && rect.X + rect.Width <= size.x + 0.01f &&
                            rect.Y + rect.Height <= size.y + 0.01f)
                    << label << ": " << control->Name << " leaves the window";
                // Starting one past the current control compares each pair once and never a
                // control with itself.
                for (auto other = control + 1; other != controls.end(); ++other) {
                    if (control->Name == "SettingsPanel" || other->Name == "SettingsPanel") {
                        continue;
                    }
                    EXPECT_FALSE(Overlapping(rect, other->Rect))
                        << label << ": " << control->Name << ", " << other->Name;
                }
            }
            const Platform::UI::Rect chat = RectOf(*Overlay.ChatButton);
            // The margins of 90 on the left and 40 on the right are in canvas units, so they hold
            // whatever the scale.
            EXPECT_NEAR(chat.X, 90.0f, 0.01f) << label << ": the chat button keeps to the left edge";
            const Platform::UI::Rect settings = RectOf(*Overlay.SettingsButton);
            EXPECT_NEAR(size.x - (settings.X + settings.Width), 40.0f, 0.01f) << label;
        }
    }
}

TEST_F(OverlayTest, TheFrameCounterAndTheFullscreenToggle) {
    std::vector<bool> fullscreen;
    Overlay.FullscreenToggled.Subscribe([&](bool on) { fullscreen.push_back(on); });
    Keys({Key::O});
    ClickOn(Overlay.FullscreenToggle->gameObject());
    // Stands for a change made by the window: the toggle follows it, but no event is raised, or
    // the window would be asked again for what it has just done.
    Overlay.ShowFullscreen(false);
    EXPECT_FALSE(Overlay.FullscreenToggle->IsOn());
    EXPECT_EQ(fullscreen, std::vector<bool>{true}) << "the window's own state is shown without an echo";

    EXPECT_FALSE(Overlay.FpsLabel->gameObject().ActiveSelf());
    ClickOn(Overlay.FpsToggle->gameObject());
    EXPECT_TRUE(Overlay.FpsLabel->gameObject().ActiveSelf());
    EXPECT_EQ(Settings.Values["ShowFps"], "1");
    // Twenty-five frames of 0.02 s make half a second, and 25 / 0.5 = 50.
    for (int frame = 0; frame < 25; ++frame) {
        Frame(0.02f);
    }
    EXPECT_EQ(Overlay.FpsLabel->Text(), "50 FPS");
}

class OverlayWithStoredSettingsTest : public OverlayTest {
protected:
    OverlayWithStoredSettingsTest() : OverlayTest({}, {{"InterfaceScale", "150"}, {"ShowFps", "1"}}) {}
};

TEST_F(OverlayWithStoredSettingsTest, TheStoredScaleAndCounterApplyFromTheStart) {
    EXPECT_FLOAT_EQ(canvas.InterfaceScale(), 1.5f);
    EXPECT_FLOAT_EQ(Overlay.ScaleSlider->Value(), 150.0f);
    EXPECT_TRUE(Overlay.FpsToggle->IsOn());
    EXPECT_TRUE(Overlay.FpsLabel->gameObject().ActiveSelf());
}

// The limits 75 and 200 are themselves accepted. A stored value just beyond them falls back to 100
// instead of being moved to the nearest limit, unlike SetInterfaceScale, which turns 500 into 200.
// With nothing stored, the scale is 100 and the frame counter is off.
TEST(InterfaceSettingsTest, AStoredScaleOutsideTheRangeOrNotANumberIsIgnored) {
    Platform::Log::SetConsoleEnabled(false);
    const std::pair<const char*, int> cases[] = {{"75", 75},   {"200", 200}, {"74", 100},  {"201", 100},
                                                 {"12x", 100}, {"", 100},    {"-150", 100}};
    for (const auto& [stored, expected] : cases) {
        PanelTests::MemorySettingsStore store;
        store.Values["InterfaceScale"] = stored;
        EXPECT_EQ(TuvraClient::UI::InterfaceSettings(store).ScalePercent(), expected) << stored;
    }
    PanelTests::MemorySettingsStore empty;
    EXPECT_EQ(TuvraClient::UI::InterfaceSettings(empty).ScalePercent(), 100);
    EXPECT_FALSE(TuvraClient::UI::InterfaceSettings(empty).ShowFps());
}

} // namespace
