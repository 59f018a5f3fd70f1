// The window's own keys and memory, through a real (offscreen) window.
#include "platform/input/InputFeed.h"
#include "platform/input/InputState.h"
#include "platform/render/DesktopFrontEnd.h"
#include "platform/render/WindowPlacement.h"
#include "platform/scene/Scene.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace Platform::Render {
namespace {

// Each test gets an empty folder that plays the program's data folder. Opening a front end on it
// twice within one test stands for two runs of the program, with the placement file as the only
// thing passed between them. Keys go into SDL's own queue and take effect when the test calls
// PumpInput.
class WindowComforts : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's folders. Removing the folder first clears what a killed run with the same id may
        // have left.
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("tuvra-window-comforts-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataFolder);
        std::filesystem::create_directories(_dataFolder);
    }
    void TearDown() override { std::filesystem::remove_all(_dataFolder); }

    std::unique_ptr<DesktopFrontEnd> Open(std::string& reason) const {
        // Has to come before the constructor, because SDL picks its video driver when video
        // starts. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            return std::make_unique<DesktopFrontEnd>(
                DesktopFrontEnd::Setup{.Title = "Tuvra window test", .DataFolder = _dataFolder});
        } catch (const std::runtime_error& error) {
            // Only a runtime_error becomes a null result with a reason, which lets the caller
            // skip. Any other exception still fails the test.
            reason = error.what();
            return nullptr;
        }
    }
    std::filesystem::path PlacementFile() const { return _dataFolder / WindowPlacement::FileName; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    static void Press(SDL_Keycode key) {
        // Zeroing the event leaves the modifiers and the repeat flag clear, so it reads as a fresh
        // press of the key alone. SDL_PushEvent copies the event, so the local may go out of
        // scope.
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

private:
    std::filesystem::path _dataFolder;
};

// A macro, because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave the helper and let the test go on with a null front end.
#define SKIP_WITHOUT_WINDOW(frontEnd, reason)                                                                \
    if (!(frontEnd)) {                                                                                       \
        GTEST_SKIP() << "no OpenGL through SDL's offscreen driver on this machine: " << (reason);            \
    }

TEST_F(WindowComforts, OpensAtTheSizeKeptByTheLastRunAndKeepsItsOwn) {
    WindowPlacement kept;
    // Differs from the 1280 by 720 a window opens at by default, so a match can only come from the
    // file.
    kept.Width = 800;
    kept.Height = 600;
    ASSERT_TRUE(kept.Save(PlacementFile()));
    std::string reason;
    {
        // The inner block destroys the window before the file is read back, so anything saved on
        // closing is included.
        auto frontEnd = Open(reason);
        SKIP_WITHOUT_WINDOW(frontEnd, reason);
        EXPECT_EQ(frontEnd->WindowSize(), Scene::Vector2(800.0f, 600.0f));
        EXPECT_FALSE(frontEnd->IsFullscreen());
    }
    const WindowPlacement after = WindowPlacement::Load(PlacementFile());
    EXPECT_EQ(after.Width, 800);
    EXPECT_EQ(after.Height, 600);
    EXPECT_FALSE(after.Fullscreen);
}

TEST_F(WindowComforts, F11SwitchesFullscreenAndTheNextRunStartsThatWay) {
    WindowPlacement kept;
    kept.Width = 900;
    kept.Height = 500;
    ASSERT_TRUE(kept.Save(PlacementFile()));
    std::string reason;
    Input::InputState state;
    Input::InputFeed feed{state};
    {
        auto frontEnd = Open(reason);
        SKIP_WITHOUT_WINDOW(frontEnd, reason);
        Press(SDLK_F11);
        frontEnd->PumpInput(feed);
        // The offscreen driver may refuse fullscreen, which says nothing about the key handling,
        // so the test skips.
        if (!frontEnd->IsFullscreen()) {
            GTEST_SKIP() << "SDL's offscreen driver gives no fullscreen here";
        }
    }
    const WindowPlacement fullscreen = WindowPlacement::Load(PlacementFile());
    EXPECT_TRUE(fullscreen.Fullscreen);
    // The size it goes back to is the windowed one, not the display's.
    EXPECT_EQ(fullscreen.Width, 900);
    EXPECT_EQ(fullscreen.Height, 500);
    {
        auto frontEnd = Open(reason);
        // The first opening already worked here, so a failure now is an error and not a reason to
        // skip.
        ASSERT_TRUE(frontEnd) << reason;
        EXPECT_TRUE(frontEnd->IsFullscreen());
        Press(SDLK_F11);
        frontEnd->PumpInput(feed);
        EXPECT_FALSE(frontEnd->IsFullscreen());
    }
    EXPECT_FALSE(WindowPlacement::Load(PlacementFile()).Fullscreen);
}

TEST_F(WindowComforts, F12WritesTheFrameIntoTheDataFolderAndSaysWhere) {
    std::string reason;
    auto frontEnd = Open(reason);
    SKIP_WITHOUT_WINDOW(frontEnd, reason);
    std::vector<std::string> notices;
    frontEnd->SetNotice([&notices](Scene::Scene*, const std::string& text) { notices.push_back(text); });
    Scene::Scene scene;
    // F12 needs a drawn frame to save; without one it only gives a notice, as the next test shows.
    frontEnd->DrawFrame(scene);
    Input::InputState state;
    Input::InputFeed feed{state};
    // Both presses are queued before a single PumpInput, so they are handled almost at the same
    // moment. File names built from the time in whole seconds alone would collide and leave one
    // picture.
    Press(SDLK_F12);
    Press(SDLK_F12);
    frontEnd->PumpInput(feed);

    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / "screenshots")) {
        shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 2u) << "two presses within a second keep two pictures";
    ASSERT_EQ(notices.size(), 2u);
    for (const auto& shot : shots) {
        EXPECT_EQ(shot.extension(), ".png");
        EXPECT_GT(std::filesystem::file_size(shot), 0u);
        // Directory order is unspecified, so either notice may name this file.
        const bool told = notices[0].find(shot.string()) != std::string::npos ||
                          notices[1].find(shot.string()) != std::string::npos;
        EXPECT_TRUE(told) << shot;
    }
}

TEST_F(WindowComforts, F12BeforeAnyFrameSaysNothingWasSaved) {
    std::string reason;
    auto frontEnd = Open(reason);
    SKIP_WITHOUT_WINDOW(frontEnd, reason);
    std::vector<std::string> notices;
    frontEnd->SetNotice([&notices](Scene::Scene*, const std::string& text) { notices.push_back(text); });
    Input::InputState state;
    Input::InputFeed feed{state};
    Press(SDLK_F12);
    frontEnd->PumpInput(feed);
    ASSERT_EQ(notices.size(), 1u);
    // The Russian words mean "not saved"; rewording the notice means changing this check too.
    EXPECT_NE(notices[0].find("не сохранён"), std::string::npos) << notices[0];
}

} // namespace
} // namespace Platform::Render
