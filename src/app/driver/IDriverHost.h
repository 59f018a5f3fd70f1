#pragma once

#include "app/driver/ClientSnapshot.h"

#include <string>

namespace Platform::Input {
class InputFeed;
}
namespace Platform::Scene {
class Scene;
}

namespace TuvraClient::Launcher {

// The running client as the script driver sees it: frames to run, the input queue a person's hand
// would fill, the scene whose objects scripts name, and what the client shows.
class IDriverHost {
public:
    virtual ~IDriverHost() = default;

    virtual void RunFrame(float deltaSeconds) = 0;
    virtual const Platform::Scene::Scene& World() const = 0;
    virtual Platform::Input::InputFeed& Input() = 0;
    // The class name of the current application state; empty before the first change.
    virtual std::string StateName() const = 0;
    virtual ClientSnapshot Snapshot() const = 0;
    // Set when the client asked to quit (a "Quit" button, the exit question).
    virtual bool QuitRequested() const = 0;
    // Writes the last drawn frame as a PNG; false with a reason when it can't (a headless run draws
    // nothing).
    virtual bool SaveScreenshot(const std::string& file, std::string& error) {
        (void)file;
        error = "screenshots need a window (this run is headless)";
        return false;
    }
    // Presses a key of the window itself ("f11", "f12") as the keyboard would; false with a reason when
    // it can't.
    virtual bool PressWindowKey(const std::string& key, std::string& error) {
        (void)key;
        error = "window keys need a window (this run is headless)";
        return false;
    }
};

} // namespace TuvraClient::Launcher
