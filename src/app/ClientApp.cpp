#include "app/ClientApp.h"

#include "app/AppInstaller.h"
#include "app/FramePacer.h"
#include "app/GameScene.h"
#include "core/config/AppConfig.h"
#include "core/config/LauncherSettings.h"
#include "core/log/AppLogger.h"
#include "platform/common/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/ResourceLocator.h"
#include "platform/storage/SettingsStore.h"

#include <atomic>
#include <csignal>
#include <exception>
#include <iostream>
#include <optional>

namespace TuvraClient::Launcher {
namespace {

std::atomic<bool> StopRequested{false};

void RequestStop(int) { StopRequested = true; }

int Fail(const std::string& reason) {
    std::cerr << "tuvra: " << reason << "\n";
    return 1;
}

void RunFrames(Base::GameScene& scene, const CommandLineOptions& options) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    FramePacer pacer(options.Fast);
    for (long frame = 0; !StopRequested; ++frame) {
        if (options.Frames && frame >= *options.Frames) {
            break;
        }
        scene.RunFrame(pacer.NextFrame());
    }
}

} // namespace

int RunClient(const CommandLineOptions& options) {
    std::string error;
    auto dataFolder =
        Platform::Storage::DataFolder::Resolve(options.DataDir, Platform::Storage::DataFolder::Environment::FromProcess(),
                                               &error);
    if (!dataFolder || !dataFolder->Ensure(&error)) {
        return Fail("no data folder: " + error);
    }
    Platform::Log::OpenFile(dataFolder->File("client.log").string());

    Platform::Storage::ResourceLocator resources;
    if (options.Config) {
        resources.SetOverride(Base::AppConfig::ResourceName, *options.Config);
    }
    Platform::Storage::SettingsStore settings(*dataFolder);
    Base::AppConfig::UseResources(resources);
    LauncherSettings::UseStore(settings);

    try {
        const Base::AppConfig& config = Base::AppConfig::Config();
        if (!options.Headless) {
            Platform::Log::Info("this build has no window yet: running headless");
        }
        Services::AppLogger appLogger;
        Base::GameScene scene;
        Base::AppInstaller::InstallBindings(scene, config, appLogger,
                                            [](const std::string& line) { Platform::Log::Info(line); });
        scene.Initialize();
        RunFrames(scene, options);
        scene.Dispose();
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
    return 0;
}

} // namespace TuvraClient::Launcher
