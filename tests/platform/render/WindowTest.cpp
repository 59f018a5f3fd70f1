/*
 * Covers a front end at its start: the error when SDL has no usable video driver, and the state of
 * a new window before its first frame.
 */
#include "RenderTestSupport.h"
#include "platform/render/DesktopFrontEnd.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace Platform::Render {
namespace {

TEST(DesktopFrontEnd, WithoutAVideoDeviceThrowsSdlsReason) {
    setenv("SDL_VIDEODRIVER", "no_such_video_driver", 1);
    std::string message;
    try {
        DesktopFrontEnd frontEnd("Tuvra");
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    // The environment belongs to the whole process, so later tests would inherit the bad driver
    // name.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Had nothing been thrown, the message would be empty and both checks would fail.
    EXPECT_NE(message.find("SDL video could not start"), std::string::npos) << message;
    EXPECT_NE(message.find("no_such_video_driver"), std::string::npos) << message;
}

TEST(DesktopFrontEnd, OpensAWindowOfTheDefaultSizeWithNothingDrawnYet) {
    std::string reason;
    auto frontEnd = Testing::OpenOffscreen(reason);
    TUVRA_SKIP_WITHOUT_GL(frontEnd, reason);
    EXPECT_EQ(frontEnd->WindowSize(), Scene::Vector2(1280.0f, 720.0f));
    EXPECT_FALSE(frontEnd->QuitRequested());
    std::string error;
    EXPECT_FALSE(frontEnd->SaveScreenshot("unused.png", error));
    EXPECT_EQ(error, "nothing has been drawn yet");
}

} // namespace
} // namespace Platform::Render
