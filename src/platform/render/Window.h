#pragma once

#include "platform/render/WindowPlacement.h"
#include "platform/scene/Math.h"

#include <string>
#include <vector>

struct SDL_Window;

namespace Platform::Render {

struct PngImage;

// A resizable SDL window with an OpenGL 3.3 core context made current on this thread, vsync on when the
// driver allows it. With SDL_VIDEODRIVER=offscreen it needs no display (EGL). One at a time: it
// initialises and shuts down SDL's video.
class Window {
public:
    // Throws std::runtime_error with SDL's reason when there is no video device or no GL 3.3 context,
    // so the caller can run headless instead.
    explicit Window(const std::string& title, int width = WindowPlacement::DefaultWidth,
                    int height = WindowPlacement::DefaultHeight);
    // Opens at `placement` (its position only when it lies on a display now), fullscreen if it says so.
    Window(const std::string& title, const WindowPlacement& placement);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    SDL_Window* Handle() const { return _window; }
    // The SDL_GLContext.
    void* GlContext() const { return _context; }
    // Size in window coordinates (what mouse positions use).
    Scene::Vector2 Size() const;
    // Size of the GL back buffer in pixels.
    Scene::Vector2 DrawableSize() const;
    void Swap();

    // Desktop fullscreen (the display's own mode, no mode switch); false (logged) when SDL refuses.
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // The title bar and task bar picture; logged and left as it was when SDL cannot take it.
    void SetIcon(const PngImage& icon);
    // Where the window is now, for the next run: while fullscreen, the windowed size and position it
    // returns to.
    WindowPlacement Placement() const;
    // Every display's area.
    static std::vector<DesktopArea> Displays();

private:
    void Open(const std::string& title, const WindowPlacement& placement);
    void Close();
    WindowPlacement WindowedPlacement() const;
    void RestoreWindowed();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    // The windowed placement from just before going fullscreen.
    WindowPlacement _beforeFullscreen;
};

} // namespace Platform::Render
