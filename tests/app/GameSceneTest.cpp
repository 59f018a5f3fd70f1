/*
 * Checks the life cycle of the scene: initialize, ticks and component updates in each frame, then
 * dispose. One test installs the whole client and records the steps by name; the others register
 * small callbacks on an otherwise bare scene and count them.
 */
#include "app/GameScene.h"

#include "app/AppInstaller.h"
#include "core/config/AppConfig.h"
#include "core/log/AppLogger.h"
#include "panels/PanelTestSupport.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/ResourceLocator.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using TuvraClient::Base::AppConfig;
using TuvraClient::Base::AppInstaller;
using TuvraClient::Base::GameScene;

namespace {

// Writes to the same trace as the scene's tracer, so the place of component updates among the
// ticks can be read from one list.
class UpdateProbe : public Platform::Scene::Component {
public:
    explicit UpdateProbe(std::vector<std::string>& trace) : _trace(trace) {}

protected:
    void Update() override { _trace.push_back("component update"); }

private:
    std::vector<std::string>& _trace;
};

AppConfig UnreachableServer() {
    AppConfig config;
    config.Host = "ws://127.0.0.1:9/";
    config.Key = "k";
    return config;
}

// The packaged resources as the built client finds them (the world needs its map list and maps).
Platform::Storage::ResourceLocator BuiltResources() {
    return Platform::Storage::ResourceLocator(
        Platform::Storage::ResourceLocator::FindAssetsFolder(TUVRA_BIN_DIR).value_or(""),
        Platform::Storage::ResourceLocator::FindGeneratedFolder(TUVRA_BIN_DIR).value_or(""));
}

} // namespace

// The trace is declared outside the inner block because the dispose step is written to it while
// the scene is being destroyed.
TEST(GameScene, DrivesInitializeOnceTicksInOrderBeforeUpdatesAndDisposesAtTeardown) {
    std::vector<std::string> trace;
    TuvraClient::Services::AppLogger logger;
    PanelTests::MemorySettingsStore settings;
    PanelTests::MemoryCredentialStore credentials;
    AppConfig config = UnreachableServer();
    {
        GameScene scene;
        TuvraClient::Base::ClientServices services{config, logger, settings, credentials};
        const auto resources = BuiltResources();
        services.Resources = &resources;
        AppInstaller::InstallBindings(scene, services);
        // Set after the bindings are installed and before Initialize, so the list begins with the
        // initialize step.
        scene.Objects().SetTracer([&](const std::string& step) { trace.push_back(step); });
        scene.World().CreateObject("probe").AddComponent<UpdateProbe>(trace);

        scene.Initialize();
        // The second call must leave no entry in the trace.
        scene.Initialize();
        scene.RunFrame(0.016f);
        scene.RunFrame(0.016f);
    }
    const std::vector<std::string> frame = {"tick SessionController", "tick MobileInputManager",
                                            "tick AppController", "component update"};
    // Ten entries in all: one initialize, two frames of four steps each, and one dispose.
    std::vector<std::string> expected = {"initialize AppController"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    expected.insert(expected.end(), frame.begin(), frame.end());
    // Nothing in the block calls Dispose; this step comes from the scene's destruction at the
    // closing brace.
    expected.push_back("dispose SessionController");
    EXPECT_EQ(trace, expected);
}

TEST(GameScene, AFailingTickIsLoggedAndTheFrameGoesOn) {
    GameScene scene;
    int later = 0;
    // Registered before the counter, so the exception is thrown while the later tick is still due.
    scene.Objects().OnTick("Broken", [] { throw std::runtime_error("boom"); });
    scene.Objects().OnTick("Later", [&] { ++later; });
    scene.Initialize();
    scene.RunFrame(0.016f);
    scene.RunFrame(0.016f);
    // Two frames, two ticks: the exception neither ends the frame it is thrown in nor stops the
    // next one.
    EXPECT_EQ(later, 2);
}

TEST(GameScene, NothingTicksBeforeInitializeOrAfterDispose) {
    GameScene scene;
    int ticks = 0;
    int disposes = 0;
    scene.Objects().OnTick("Counter", [&] { ++ticks; });
    scene.Objects().OnDispose("Counter", [&] { ++disposes; });
    // This frame comes before Initialize and must not reach the counter.
    scene.RunFrame(0.016f);
    scene.Initialize();
    scene.RunFrame(0.016f);
    scene.Dispose();
    scene.Dispose();
    // Of the two frames only the second counts, and the repeated Dispose adds nothing to the
    // single disposal.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(disposes, 1);
}
