#include "app/ClientApp.h"

#include "app/FramePacer.h"
#include "app/GameSceneHost.h"
#include "app/LoginHandover.h"
#include "app/SceneDirector.h"
#include "app/driver/DriverScript.h"
#include "app/driver/ScriptRunner.h"
#include "app/launcher/LauncherScene.h"
#include "core/config/AppConfig.h"
#include "core/config/LauncherSettings.h"
#include "core/log/AppLogger.h"
#include "panels/popup/PopupMessageService.h"
#include "platform/common/Log.h"
#include "platform/input/InputFeed.h"
#include "platform/render/DesktopFrontEnd.h"
#include "platform/render/SdlScreenSaver.h"
#include "platform/render/UiRenderer.h"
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

// A screenshot asked for on the command line is taken once the first frames have been drawn.
constexpr int ScreenshotAfterFrames = 10;

std::atomic<bool> StopRequested{false};

void RequestStop(int) {
    StopRequested = true;
}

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

// What the window says to the player (where a screenshot went) goes to the shown scene's pop-up strip.
void ShowInPopupStrip(Platform::Scene::Scene* shown, const std::string& text) {
    if (shown == nullptr) {
        return;
    }
    for (Services::PopupMessageService* strip : shown->RoleList<Services::PopupMessageService>()) {
        if (strip->IsActiveAndEnabled()) {
            strip->ShowNotice(text);
            return;
        }
    }
}

// The window of a windowed run; nothing for a headless one, asked for or forced by a machine without a
// display, which is said once and is no failure.
std::unique_ptr<Platform::Render::DesktopFrontEnd>
OpenWindow(const CommandLineOptions& options, const Platform::Storage::ResourceLocator& resources,
           const Platform::Storage::DataFolder& dataFolder) {
    if (options.Headless) {
        return nullptr;
    }
    try {
        auto window =
            std::make_unique<Platform::Render::DesktopFrontEnd>(Platform::Render::DesktopFrontEnd::Setup{
                .Title = "Tuvra",
                .AssetsFolder = resources.AssetsFolder(),
                .DataFolder = dataFolder.Path(),
                .IconFile = resources.Find("packaged/tuvra.png").value_or(std::filesystem::path{})});
        window->SetNotice(ShowInPopupStrip);
        return window;
    } catch (const std::exception& failure) {
        Platform::Log::Warning(std::string("no window (") + failure.what() + "): running headless");
        return nullptr;
    }
}

// Hooks the window into every scene that is built: it pumps its events into the scene's input first and
// shows the scene's pointer state in the drawing.
void ConnectWindow(Platform::Render::DesktopFrontEnd& window, Base::ClientServices& services) {
    services.AttachFrontEnd = [&window](Platform::Scene::Scene& scene, Platform::Input::InputFeed& feed) {
        window.AttachTo(scene, feed);
    };
    services.ShowPointer = [&window](const Platform::UI::EventSystem& events,
                                     const Platform::Input::InputState& input) {
        window.Ui().SetPointer(&events, &input);
    };
    services.SetFullscreen = [&window](bool fullscreen) { window.SetFullscreen(fullscreen); };
    services.IsFullscreen = [&window] { return window.IsFullscreen(); };
}

std::unique_ptr<ILoadedScene> BuildScene(int index, const Base::ClientServices& services,
                                         std::optional<int> battleType) {
    if (index == SceneDirector::LauncherSceneIndex) {
        return std::make_unique<LauncherScene>(LauncherSettings::Settings(), &LauncherSettings::SaveSettings,
                                               services.AttachFrontEnd, services.ShowPointer,
                                               &services.Settings);
    }
    if (index == SceneDirector::GameSceneIndex) {
        // The battle view is the one chosen when the game starts (in the launcher just before), unless
        // the command line fixed it.
        Base::ClientServices game = services;
        game.BattleType = battleType.value_or(LauncherSettings::Settings().BattleType);
        return std::make_unique<GameSceneHost>(game);
    }
    return nullptr;
}

// Runs the frames: the script's, or the plain loop (which ends with a screenshot when asked for one).
int Play(SceneDirector& scenes, const CommandLineOptions& options,
         const std::optional<DriverScript>& script) {
    if (script) {
        return ScriptRunner(scenes, {options.Fast}, std::cout, std::cerr).Run(*script);
    }
    CommandLineOptions loop = options;
    if (options.Screenshot && !options.Frames) {
        loop.Frames = ScreenshotAfterFrames;
    }
    RunFrames(scenes, loop);
    if (options.Screenshot) {
        std::string error;
        if (!scenes.SaveScreenshot(*options.Screenshot, error)) {
            return Fail("screenshot " + *options.Screenshot + ": " + error);
        }
    }
    return 0;
}

} // namespace

int RunClient(const CommandLineOptions& options) {
    std::string error;
    auto dataFolder = Platform::Storage::DataFolder::Resolve(
        options.DataDir, Platform::Storage::DataFolder::Environment::FromProcess(), &error);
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
        Services::AppLogger appLogger;
        Base::ClientServices services{config, appLogger, settings, credentials};
        services.Resources = &resources;
        // Outlives every scene, so a game scene loaded anew logs in with the login of the one before.
        Base::LoginHandover handover;
        services.Handover = &handover;
        // Made before the scenes and gone after them: the scenes hold its hooks until they are unloaded.
        std::unique_ptr<Platform::Render::DesktopFrontEnd> window =
            OpenWindow(options, resources, *dataFolder);
        Platform::Render::SdlScreenSaver screenSaver;
        if (window) {
            ConnectWindow(*window, services);
            // SDL keeps the screen saver off from the start; only the game scene needs it off.
            screenSaver.SetEnabled(true);
            services.ScreenSaver = &screenSaver;
        }
        SceneDirector scenes(
            [&services, &options](int index) { return BuildScene(index, services, options.BattleType); },
            [&window] {
                if (window) {
                    window->Detach();
                }
            });
        if (window) {
            Platform::Render::DesktopFrontEnd& shown = *window;
            scenes.SetWindowQuit([&shown] { return shown.QuitRequested(); });
            scenes.SetScreenshotter([&shown](const std::string& file, std::string& reason) {
                return shown.SaveScreenshot(file, reason);
            });
            scenes.SetWindowKeys([&shown](const std::string& key, std::string& reason) {
                return shown.PressWindowKey(key, reason);
            });
        }
        // A window opens on the launcher; a headless run goes straight to the game unless asked.
        const bool launcher = options.Launcher || window != nullptr;
        scenes.Load(launcher ? SceneDirector::LauncherSceneIndex : SceneDirector::GameSceneIndex);
        const int status = Play(scenes, options, script);
        settings.Save();
        return status;
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
}

} // namespace TuvraClient::Launcher
