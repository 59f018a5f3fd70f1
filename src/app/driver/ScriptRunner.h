#pragma once

#include "app/driver/DriverScript.h"
#include "platform/scene/Math.h"

#include <chrono>
#include <iosfwd>
#include <string>

namespace Platform::Scene {
class GameObject;
}

namespace TuvraClient::Launcher {

class IDriverHost;

// Runs a driver script against the client. Pointer commands become presses and releases queued on
// the client's input feed, one per frame, so they reach widgets through the same event system as a
// person's mouse. With `fast`, waiting runs frames of a fixed step without sleeping; otherwise frames
// run at 60 a second of real time. `until` always paces in real time: it waits for the network.
class ScriptRunner {
public:
    struct Options {
        bool Fast = false;
        int FramesPerSecond = 60;
    };

    ScriptRunner(IDriverHost& host, Options options, std::ostream& out, std::ostream& err);

    // 0 when the script ran to its end or to `quit`; 1 after printing "line N: reason" for the
    // first command that failed.
    int Run(const DriverScript& script);

private:
    struct Failure {
        std::string Reason;
    };

    // Returns false when the script should stop (quit).
    bool Execute(const DriverCommand& command);
    void RunFrames(int count);
    void RunFor(float seconds);
    void Frame();

    void Click(const std::string& path);
    void Type(const std::string& path, const std::string& text);
    void Select(const std::string& path, int index);
    void Slide(const std::string& path, float value);
    void Press(Platform::Scene::Vector2 screen);
    void Drag(Platform::Scene::Vector2 delta);
    void Until(const std::string& state, float seconds);
    void Expect(const std::string& state) const;

    Platform::Scene::GameObject& Find(const std::string& path) const;
    // The screen point at the centre of an object's rectangle, or of `canvasRect` when given.
    Platform::Scene::Vector2 ScreenCentre(const Platform::Scene::GameObject& object) const;

    IDriverHost& _host;
    Options _options;
    std::ostream& _out;
    std::ostream& _err;
    float _step;
    std::chrono::steady_clock::time_point _lastFrame;
};

} // namespace TuvraClient::Launcher
