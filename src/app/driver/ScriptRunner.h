#pragma once

#include "app/driver/DriverScript.h"
#include "platform/scene/Math.h"

#include <chrono>
#include <functional>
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
    void TapWorld(float x, float z);
    void TapObject(const std::string& path);
    void Type(const std::string& path, const std::string& text);
    void Select(const std::string& path, int index);
    void Slide(const std::string& path, float value);
    // Where a press lands, worked out when the press is applied: the canvases know the window's size
    // only once a frame has run, and a scene loaded just now has not run one yet.
    using Placement = std::function<Platform::Scene::Vector2()>;
    void Press(Platform::Scene::Vector2 screen);
    void Press(Placement placement);
    void DoubleTap(const Placement& placement);
    void Drag(Platform::Scene::Vector2 delta);
    void Until(const std::string& state, float seconds);
    void Expect(const std::string& state) const;

    Platform::Scene::GameObject& Find(const std::string& path) const;
    // The screen point at the centre of an object's rectangle, at the time the press is applied.
    Placement ScreenCentre(const Platform::Scene::GameObject& object) const;
    // A point of an object's canvas (canvas units), on the screen.
    static Placement OnScreen(const Platform::Scene::GameObject& object,
                              std::function<Platform::Scene::Vector2()> canvasPoint);

    IDriverHost& _host;
    Options _options;
    std::ostream& _out;
    std::ostream& _err;
    float _step;
    std::chrono::steady_clock::time_point _lastFrame;
};

} // namespace TuvraClient::Launcher
