#include "app/ClientApp.h"

#include "app/FramePacer.h"
#include "app/GameSceneHost.h"
#include "app/SceneDirector.h"
#include "app/launcher/LauncherScene.h"
#include "app/driver/DriverScript.h"
#include "app/driver/ScriptRunner.h"
#include "core/config/AppConfig.h"
#include "core/config/LauncherSettings.h"
#include "core/log/AppLogger.h"
#include "platform/common/Log.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/ResourceLocator.h"
#include "platform/storage/SettingsStore.h"

#include <atomic>
#include <csignal>
#include <exception>
#include <fstream>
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

void RunFrames(SceneDirector& scenes, const CommandLineOptions& options) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    FramePacer pacer(options.Fast);
    for (long frame = 0; !StopRequested && !scenes.QuitRequested(); ++frame) {
        if (options.Frames && frame >= *options.Frames) {
            break;
        }
        scenes.RunFrame(pacer.NextFrame());
    }
}

// The whole script is read and checked before the client starts, so a typo fails at once.
std::optional<DriverScript> LoadScript(const std::string& source, std::string& error) {
    if (source == "-") {
        return DriverScript::Parse(std::cin, error);
    }
    std::ifstream file(source);
    if (!file) {
        error = "cannot read the script " + source;
        return std::nullopt;
    }
    auto script = DriverScript::Parse(file, error);
    if (!script) {
        error = source + ": " + error;
    }
    return script;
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
    Platform::Storage::CredentialStore credentials(*dataFolder);
    std::optional<DriverScript> script;
    if (options.Script) {
        script = LoadScript(*options.Script, error);
        if (!script) {
            return Fail(error);
        }
    }
    Base::AppConfig::UseResources(resources);
    LauncherSettings::UseStore(settings);

    try {
        const Base::AppConfig& config = Base::AppConfig::Config();
        if (!options.Headless) {
            Platform::Log::Info("this build has no window yet: running headless");
        }
        Services::AppLogger appLogger;
        const Base::ClientServices services{config, appLogger, settings, credentials};
        SceneDirector scenes(
            [&services](int index) -> std::unique_ptr<ILoadedScene> {
                if (index == SceneDirector::LauncherSceneIndex) {
                    return std::make_unique<LauncherScene>(LauncherSettings::Settings(), &LauncherSettings::SaveSettings);
                }
                if (index == SceneDirector::GameSceneIndex) {
                    return std::make_unique<GameSceneHost>(services);
                }
                return nullptr;
            },
            {});
        scenes.Load(options.Launcher ? SceneDirector::LauncherSceneIndex : SceneDirector::GameSceneIndex);
        int status = 0;
        if (script) {
            status = ScriptRunner(scenes, {options.Fast}, std::cout, std::cerr).Run(*script);
        } else {
            RunFrames(scenes, options);
        }
        settings.Save();
        return status;
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
    return 0;
}

} // namespace TuvraClient::Launcher
