#include "core/fsm/FsmTestSupport.h"
#include "core/log/IAppLogger.h"
#include "network/requests/WorldRequests.h"
#include "network/session/ScriptedWebSocket.h"
#include "network/session/SessionController.h"
#include "panels/PanelTestSupport.h"
#include "panels/chat/ChatPanel.h"
#include "panels/components/UISwitch.h"
#include "panels/overlay/CraftProgressPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "platform/common/Log.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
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
    explicit OverlayTest(UIOverlay::Switches config = {}) {
        Platform::Log::SetConsoleEnabled(false);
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
                           .AppVersion = "1.0.7"});
        States.Fsm.ChangeState(States.States.Gameplay);
        Overlay.Show(true);
        scene.RunFrame(0.0f);
    }

    void Frame(float seconds) { scene.RunFrame(seconds); }
    Color ChatTint() const {
        return Overlay.ChatButton->gameObject().GetComponent<Platform::UI::Image>()->Color();
    }

    DiscardingLogger Logger;
    FsmTest::StatesHarness States;
    std::unique_ptr<TuvraClient::Network::SessionController> Session;
    Platform::Scene::AsyncProvider& Async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    TuvraClient::UI::ChatPanel& Chat = TuvraClient::UI::ChatPanel::Create(canvas.gameObject());
    UIOverlay& Overlay = UIOverlay::Create(canvas.gameObject());
    float CameraDistance = 0.0f;

    TuvraClient::Network::ScriptedWebSocket* _socket = nullptr;
};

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

    Overlay.AllowHeal(true);
    ClickOn(Overlay.HealButton->gameObject());
    ASSERT_EQ(_socket->Sent.size(), 1u);
    const auto sent = Session->Xor(_socket->Sent[0]);
    EXPECT_EQ(std::string(sent.begin(), sent.end()),
              TuvraClient::Network::Requests::HealRequest{}.ToString());

    ClickOn(Overlay.SettingsButton->gameObject());
    EXPECT_TRUE(Overlay.SettingsPanel->ActiveSelf());
    Overlay.ZoomSlider->SetValue(11.0f);
    EXPECT_FLOAT_EQ(CameraDistance, 11.0f);
    ClickOn(Overlay.CloseSettingsButton->gameObject());
    EXPECT_FALSE(Overlay.SettingsPanel->ActiveSelf());
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);
}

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
    Overlay.UpdateCoordinates({12.5f, 3.0f, -40.25f}, {101, 99});
    EXPECT_EQ(Overlay.BuildNumberLabel->Text(), "1.0.7 x: 12.5 y: -40.25 [101 99] time: 23.12.2025 12:00:00");
}

TEST_F(OverlayTest, AChatMessageBlinksTheButtonSixTimesEndingAtRestAndABlinkIsNotRestarted) {
    const Color rest = Overlay.ChatMsgBtnColors[0];
    const Color alert = Overlay.ChatMsgBtnColors[1];
    Chat.ChatMsgReceived.Raise();
    std::vector<Color> tints;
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

    void StartScan(float seconds) {
        States.Fsm.ChangeState(States.States.Progress);
        Panel.StartProgress(TuvraClient::UI::ProgressVisualizerPanel::ScanTitle, seconds);
        Panel.Show(true);
    }
    // Runs frames of `step` for `seconds`, stopping once the panel has left the progress state.
    void RunFor(float seconds, float step = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f && Scanning(); t += step) {
            input.BeginFrame();
            scene.RunFrame(step);
        }
    }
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
    RunFor(0.4f);
    EXPECT_EQ(Completions, 1);
    EXPECT_FALSE(Scanning());
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);
}

TEST_F(ScanPanelTest, APressCancelsWithoutCompletionAndANewScanStartsEmpty) {
    StartScan(4.0f);
    RunFor(2.0f);
    EXPECT_GT(Panel.Progress->FillAmount(), 0.4f);
    Press();
    EXPECT_EQ(Completions, 0);
    EXPECT_EQ(States.Fsm.CurrentState(), &States.States.Gameplay);

    Panel.Show(false);
    StartScan(4.0f);
    EXPECT_FLOAT_EQ(Panel.Progress->FillAmount(), 0.0f);
}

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

} // namespace
