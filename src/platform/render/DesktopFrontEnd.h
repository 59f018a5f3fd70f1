#pragma once

#include "platform/render/PngImage.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Input {
class InputFeed;
}
namespace Platform::Scene {
class Scene;
}

namespace Platform::Render {

class FrameTarget;
class InputPump;
class SceneRenderer;
struct SceneDrawStats;
class TextureCache;
class UiRenderer;
class Window;

// Everything a windowed run adds to a scene: the window with its GL context, the ImGui context, the scene
// and UI renderers, and the input pump. One per process (SDL and ImGui are global).
//
// Order of attachment matters: call AttachTo before InputFeed::AttachTo and before the UI event system
// hooks the Input phase, so the events of a frame are in the feed before it is applied and the canvases
// know the window size before anything is hit-tested.
class DesktopFrontEnd {
public:
    struct Setup {
        std::string Title = "Tuvra";
        // Empty: the assets folder next to the program.
        std::filesystem::path AssetsFolder;
        // The player's data folder: the window's placement is read from it and kept there on closing,
        // and F12 screenshots go under it. Empty: default placement, nothing kept, no F12 screenshots.
        std::filesystem::path DataFolder;
        // The window's icon (a PNG); empty or unreadable keeps the desktop's default.
        std::filesystem::path IconFile;
    };
    // Tells the player something about the window (where a screenshot went) in the scene shown.
    using Notice = std::function<void(Scene::Scene* shown, const std::string& text)>;

    explicit DesktopFrontEnd(const Setup& setup);
    // Opens the window titled `title`. Throws std::runtime_error (SDL's reason) when there is no video
    // device or no GL 3.3 context, so the caller can run headless. Textures are read from
    // `assetsFolder`; empty means the assets folder next to the program.
    explicit DesktopFrontEnd(const std::string& title = "Tuvra", std::filesystem::path assetsFolder = {});
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;
    // Detaches from the scene it is attached to, which must still exist, and keeps the window's placement.
    ~DesktopFrontEnd();

    // Hooks `scene`'s frames: in Input, pumps window events into `feed` and gives every Canvas the
    // window size; in Draw, draws the scene, then the UI, and shows the frame. Attaching again moves the
    // hooks to the new scene.
    void AttachTo(Scene::Scene& scene, Input::InputFeed& feed);
    // Removes the hooks; call it before the scene goes if the front end outlives it.
    void Detach();

    // The window was closed.
    bool QuitRequested() const;

    // Desktop fullscreen on or off (F11 switches it too); remembered for the next run.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    void SetNotice(Notice notice) { _notice = std::move(notice); }
    // Writes the last drawn frame as a time-stamped PNG under the data folder's screenshots folder and
    // tells the player where; what F12 does.
    void TakePlayerScreenshot();
    // Window size in pixels (the coordinates of pointer positions).
    Scene::Vector2 WindowSize() const;

    // Queues a press of the window's own key "f11" or "f12" as the keyboard would, for the next pump;
    // false with the reason in `error`.
    bool PressWindowKey(std::string_view key, std::string& error) const;
    // Writes the last drawn frame as a PNG; false with the reason in `error`.
    bool SaveScreenshot(const std::string& path, std::string& error) const;
    // The last drawn frame's pixels, rows from the top; nothing (with the reason) before the first frame.
    std::optional<PngImage> ReadFrame(std::string& error) const;

    // What drawing the scene took in the last frame (objects drawn and skipped, draw calls).
    const SceneDrawStats& SceneStats() const;

    // The UI drawing, e.g. to give it the event system for hover and pressed looks (SetPointer).
    UiRenderer& Ui() { return *_uiRenderer; }

    // What the Input and Draw hooks do, for a caller that runs its own loop.
    void PumpInput(Input::InputFeed& feed);
    void UpdateCanvases(Scene::Scene& scene);
    void DrawFrame(const Scene::Scene& scene);

private:
    void StartImGui();
    void StopImGui();
    void ReleaseGraphics();
    void ApplyWindowActions();
    void Tell(const std::string& text);
    void KeepPlacement() const;

    std::filesystem::path _dataFolder;
    Notice _notice;
    std::unique_ptr<Window> _window;
    std::unique_ptr<FrameTarget> _target;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<SceneRenderer> _sceneRenderer;
    std::unique_ptr<UiRenderer> _uiRenderer;
    std::unique_ptr<InputPump> _pump;
    bool _imguiStarted = false;
    Scene::Scene* _scene = nullptr;
    std::vector<std::uint64_t> _hooks;
};

} // namespace Platform::Render
