#pragma once

#include "platform/scene/Math.h"

#include <string>

struct SDL_Window;

namespace Platform::Render {

// A resizable SDL window with an OpenGL 3.3 core context made current on this thread, vsync on when the
// driver allows it. With SDL_VIDEODRIVER=offscreen it needs no display (EGL). One at a time: it
// initialises and shuts down SDL's video.
class Window {
public:
    // Throws std::runtime_error with SDL's reason when there is no video device or no GL 3.3 context,
    // so the caller can run headless instead.
    explicit Window(const std::string& title, int width = 1280, int height = 720);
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

private:
    void Close();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

} // namespace Platform::Render
