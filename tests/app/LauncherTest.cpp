/*
 * Checks the launcher scene through scripted clicks, and the director that replaces one loaded
 * scene with another. The fixture builds a LauncherScene over its own settings, runs script text
 * against it and collects the runner's output and errors in string streams. The season test builds
 * its scenes directly because it also needs a settings store. The director test uses a fake scene
 * that writes its construction, frames and destruction to a shared journal, so the order of events
 * can be compared as one list.
 */
#include "app/SceneDirector.h"
#include "app/driver/ScriptRunner.h"
#include "app/launcher/LauncherMenu.h"
#include "app/launcher/LauncherScene.h"
#include "panels/PanelTestSupport.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace TuvraClient::Launcher {
namespace {

using testing::ElementsAre;

// The launcher scene driven by scripts, as a person with a mouse would use it.
class LauncherTest : public testing::Test {
protected:
    // May be called again within a test: the new scene is built before the assignment destroys the
    // old one, and Saved is kept, so saves from both scenes would show up in it.
    void Make(int battleType) {
        Settings.BattleType = battleType;
        // The callback reads Settings when it runs, so each entry in Saved is the battle type in
        // force at that save, which the scene must have written first.
        Scene = std::make_unique<LauncherScene>(Settings, [this] { Saved.push_back(Settings.BattleType); });
    }
    // Returns the runner's exit code, 0 on success. Out and Err are not cleared between runs of
    // one test.
    int Run(const std::string& text) {
        std::string error;
        const auto script = DriverScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        return ScriptRunner(*Scene, {true}, Out, Err).Run(*script);
    }
    bool On2D() const { return Scene->Menu().Toggle2DMode->IsOn(); }
    bool On3D() const { return Scene->Menu().Toggle3DMode->IsOn(); }

    // Settings and Saved are declared before Scene so that they outlive it: the scene's callback
    // reaches both through this.
    LauncherSettings Settings;
    std::vector<int> Saved;
    std::unique_ptr<LauncherScene> Scene;
    std::ostringstream Out;
    std::ostringstream Err;
};

TEST_F(LauncherTest, TheTogglesStartFromTheStoredChoiceWithoutStoringIt) {
    Make(0);
    EXPECT_TRUE(On2D());
    EXPECT_FALSE(On3D());
    Make(1);
    EXPECT_FALSE(On2D());
    EXPECT_TRUE(On3D());
    // Covers both scenes built above: setting the toggles to match 0 (2D) or 1 (3D) must not run
    // the save callback.
    EXPECT_TRUE(Saved.empty());
}

TEST_F(LauncherTest, TheTogglesAlwaysEndOppositeAndEveryChangeIsStoredAtOnce) {
    Make(0);
    ASSERT_EQ(Run("click LauncherMenu/Toggle3DMode\n"), 0) << Err.str();
    EXPECT_FALSE(On2D());
    EXPECT_TRUE(On3D());
    EXPECT_EQ(Settings.BattleType, 1);
    EXPECT_THAT(Saved, ElementsAre(1, 1)) << "the flipped 2D toggle stores too, with the same value";

    // Cleared so that the second click's saves are compared alone. 3D is on at this point, so
    // clicking it again goes back to battle type 0.
    Saved.clear();
    ASSERT_EQ(Run("click LauncherMenu/Toggle3DMode\n"), 0) << Err.str();
    EXPECT_TRUE(On2D()) << "turning the only active toggle off turns the other one on";
    EXPECT_FALSE(On3D());
    EXPECT_EQ(Settings.BattleType, 0);
    EXPECT_THAT(Saved, ElementsAre(0, 0));
}

TEST_F(LauncherTest, PlayShowsTheLoadingLabelAndAsksForTheGameSceneAndQuitQuits) {
    Make(0);
    // The state command prints the snapshot. It still says scene 0, because the click only records
    // a request for scene 1 and nothing here acts on it.
    ASSERT_EQ(Run("click LauncherMenu/PlayButton\nstate\n"), 0) << Err.str();
    EXPECT_EQ(Scene->RequestedScene(), 1);
    EXPECT_THAT(Out.str(), testing::HasSubstr(R"("scene":0)"));
    EXPECT_THAT(Out.str(), testing::HasSubstr(R"("panels":{"LauncherPanel":false,"LoadingLabel":true})"));
    EXPECT_FALSE(Scene->QuitRequested());

    // A new scene, because Play has hidden LauncherPanel in the first one.
    Make(0);
    ASSERT_EQ(Run("click LauncherMenu/QuitButton\n"), 0) << Err.str();
    EXPECT_TRUE(Scene->QuitRequested());
}

// The season drop-down shows the stored season (summer when none) and stores each choice at once.
TEST(LauncherSeason, TheDropDownStartsFromTheStoredSeasonAndStoresEachChoice) {
    LauncherSettings settings;
    PanelTests::MemorySettingsStore store;
    {
        LauncherScene scene(
            settings, [] {}, {}, {}, &store);
        ASSERT_NE(scene.Menu().SeasonDropdown, nullptr);
        // Positions in the list start at 0 and stored seasons at 1, so summer is position 1, and
        // choosing position 3 below stores "4".
        EXPECT_EQ(scene.Menu().SeasonDropdown->Value(), 1);
        EXPECT_EQ(scene.Menu().SeasonDropdown->SelectedOption()->Text, "Сезон: лето");
        // Filling the drop-down while the scene is built must not count as a choice.
        EXPECT_EQ(store.Saves, 0);
        scene.Menu().SeasonDropdown->Choose(3);
        EXPECT_EQ(store.Values.at("Season"), "4");
        EXPECT_EQ(store.Saves, 1);
    }
    LauncherScene again(
        settings, [] {}, {}, {}, &store);
    EXPECT_EQ(again.Menu().SeasonDropdown->SelectedOption()->Text, "Сезон: зима");
    // The store is optional. Without one the menu has no drop-down, so the pointer has to be
    // checked before use.
    LauncherScene withoutStore(settings, [] {});
    EXPECT_EQ(withoutStore.Menu().SeasonDropdown, nullptr);
}

// A scene that records its life and asks for another scene when told.
class RecordedScene final : public ILoadedScene {
public:
    // Keeps a reference to the journal, which must outlive the scene because the destructor writes
    // to it too.
    RecordedScene(int index, std::vector<std::string>& journal) : _index(index), _journal(journal) {
        _journal.push_back("build " + std::to_string(index));
    }
    ~RecordedScene() override { _journal.push_back("tear down " + std::to_string(_index)); }
    void RunFrame(float) override { _journal.push_back("frame " + std::to_string(_index)); }
    const Platform::Scene::Scene& World() const override { return _world; }
    // Throws instead of handing out a dummy feed, so a director that touched the input would fail
    // the test.
    Platform::Input::InputFeed& Input() override { throw std::logic_error("no input"); }
    std::string StateName() const override { return {}; }
    ClientSnapshot Snapshot() const override { return {}; }
    bool QuitRequested() const override { return false; }
    std::optional<int> RequestedScene() const override { return Next; }

    std::optional<int> Next;

private:
    int _index;
    std::vector<std::string>& _journal;
    Platform::Scene::Scene _world;
};

TEST(SceneDirector, ALoadAskedForInAFrameTearsTheOldSceneDownThenBuildsTheNewOne) {
    // Declared before the director, which still owns scene 1 when the test ends and writes one
    // last entry as it destroys it.
    std::vector<std::string> journal;
    RecordedScene* launcher = nullptr;
    int unloads = 0;
    SceneDirector scenes(
        [&](int index) -> std::unique_ptr<ILoadedScene> {
            // Null is how the factory says that an index has no scene; Load(7) at the end turns it
            // into an exception.
            if (index > 1) {
                return nullptr;
            }
            auto scene = std::make_unique<RecordedScene>(index, journal);
            if (index == 0) {
                // Borrowed from the scene the director owns. It dangles once scene 0 is torn down,
                // so it is used only before the frame that asks for scene 1.
                launcher = scene.get();
            }
            return scene;
        },
        [&] {
            ++unloads;
            journal.push_back("unloading");
        });
    scenes.Load(0);
    scenes.RunFrame(0.016f);
    launcher->Next = 1;
    // Scene 0 finishes the frame in which its request is seen. The swap falls between that frame
    // and the next, so the third call runs scene 1.
    scenes.RunFrame(0.016f);
    scenes.RunFrame(0.016f);
    EXPECT_THAT(journal, ElementsAre("build 0", "frame 0", "frame 0", "unloading", "tear down 0", "build 1",
                                     "frame 1"));
    EXPECT_EQ(scenes.LoadedIndex(), 1);
    // The first Load had nothing to unload, so only the swap counts.
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(scenes.Snapshot().Scene, 1);
    EXPECT_THROW(scenes.Load(7), std::invalid_argument);
}

} // namespace
} // namespace TuvraClient::Launcher
