/*
 * Checks the popup strip: how it joins a message with its extra lines, when it hides, how its
 * background follows the text, and what it logs. Each test gets a fresh strip on the fixture's
 * canvas, and engine time moves only when the test runs frames, so the three seconds pass without
 * real waiting.
 */
#include "panels/popup/PopupMessageService.h"

#include "PanelTestSupport.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using TuvraClient::Services::PopupMessageService;

namespace {

class PopupMessageServiceTest : public PanelTests::PanelFixture, public ::testing::Test {
protected:
    // Must stay above `strip`, whose Create takes it.
    Platform::Scene::AsyncProvider& async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    PopupMessageService& strip = PopupMessageService::Create(canvas.gameObject(), async);

    // Frames of half a second until `seconds` of engine time have gone by.
    void Run(float seconds) {
        // The small slack keeps float rounding in `seconds` from costing an extra frame. Run(2.5f)
        // starts frames at 0, 0.5, 1, 1.5 and 2, so five frames run.
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += 0.5f) {
            scene.RunFrame(0.5f);
        }
    }
    float StripHeight() const { return strip.MessageBase->Size().y; }
};

} // namespace

TEST_F(PopupMessageServiceTest, ShowsTheTextThenEachExtraLine) {
    struct Case {
        std::optional<std::vector<std::string>> Errors;
        std::string Shown;
    };
    // A missing list and an empty one both give the bare message, with no trailing line break. The
    // same strip serves all cases, so each call must replace the previous text.
    const Case cases[] = {
        {std::vector<std::string>{"B", "C"}, "A\nB\nC"},
        {std::nullopt, "A"},
        {std::vector<std::string>{}, "A"},
    };
    for (const Case& c : cases) {
        strip.ShowMessage("A", c.Errors);
        EXPECT_TRUE(strip.IsShown());
        EXPECT_EQ(strip.ShownText(), c.Shown);
    }
}

TEST_F(PopupMessageServiceTest, HidesItselfThreeSecondsLater) {
    EXPECT_FALSE(strip.IsShown());
    strip.ShowMessage("A", std::nullopt);
    Run(2.5f);
    EXPECT_TRUE(strip.IsShown());
    // The sixth half-second frame brings the total to 3.0, where the strip hides.
    Run(0.5f);
    EXPECT_FALSE(strip.IsShown());
    // Hiding keeps the text.
    EXPECT_EQ(strip.ShownText(), "A");
}

TEST_F(PopupMessageServiceTest, NewMessageStartsTheThreeSecondsAgain) {
    strip.ShowMessage("first", std::nullopt);
    Run(2.0f);
    strip.ShowMessage("second", std::nullopt);
    // Now 4.5 seconds after the first message but 2.5 after the second: the first countdown must
    // not hide the strip.
    Run(2.5f);
    EXPECT_TRUE(strip.IsShown());
    EXPECT_EQ(strip.ShownText(), "second");
    Run(0.5f);
    EXPECT_FALSE(strip.IsShown());
}

TEST_F(PopupMessageServiceTest, BackgroundFitsTheTextAtTheEndOfTheFrame) {
    const float before = StripHeight();
    strip.ShowMessage("one", std::vector<std::string>{"two", "three"});
    // Still the old height, because the fit waits for the frame to run.
    EXPECT_FLOAT_EQ(StripHeight(), before);

    scene.RunFrame(0.1f);
    const float threeLines = strip.Text->Bounds().Height;
    EXPECT_GT(threeLines, 0.0f);
    EXPECT_FLOAT_EQ(StripHeight(), threeLines + PopupMessageService::Padding);

    // A shorter message must shrink the background too, not leave it at the tallest size so far.
    strip.ShowMessage("one", std::nullopt);
    scene.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(StripHeight(), strip.Text->Bounds().Height + PopupMessageService::Padding);
    EXPECT_LT(StripHeight(), threeLines + PopupMessageService::Padding);
}

TEST_F(PopupMessageServiceTest, HideButtonHidesAtOnce) {
    strip.ShowMessage("A", std::nullopt);
    scene.RunFrame(0.1f);
    ClickOn(strip.HideMessageButton->gameObject());
    EXPECT_FALSE(strip.IsShown());
    EXPECT_EQ(strip.ShownText(), "A");
    // A later message shows it again for the whole time.
    strip.ShowMessage("B", std::nullopt);
    EXPECT_TRUE(strip.IsShown());
    EXPECT_FLOAT_EQ(strip.SecondsLeft(), PopupMessageService::DisplaySeconds);
}

TEST_F(PopupMessageServiceTest, ReportsTheAnalyticsEventToTheEngineLog) {
    SceneTests::LogCapture log;
    // The log capture is created first so that it is in place when the message is reported.
    strip.ShowMessage("Нет места в сумке", std::vector<std::string>{"detail"});
    EXPECT_EQ(log.Count("APIError message=Нет места в сумке"), 1u);
}
