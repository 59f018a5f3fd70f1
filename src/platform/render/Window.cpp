#include "platform/render/Window.h"

#include "platform/common/Log.h"
#include "platform/render/PngImage.h"

#include <SDL.h>
#include <cstdint>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <stdexcept>
#include <string_view>

namespace Platform::Render {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

void RequestCoreProfile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Mesa's drivers free some of their memory only through their own globals. SDL unloads the driver when
// video shuts down, after which LeakSanitizer reports that memory as leaked at exit (and fails sanitizer
// runs of the client). Keeping the loaded driver mapped until exit keeps it reachable; it costs nothing,
// as a process opens its window once.
int PinIfGlDriver(dl_phdr_info* info, std::size_t, void*) {
    const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    if (name.ends_with("_dri.so") || name.find("libgallium") != std::string_view::npos) {
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace

Window::Window(const std::string& title, int width, int height) {
    WindowPlacement placement;
    placement.Width = width;
    placement.Height = height;
    Open(title, placement);
}

Window::Window(const std::string& title, const WindowPlacement& placement) {
    Open(title, placement);
}

void Window::Open(const std::string& title, const WindowPlacement& wanted) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail("SDL video could not start");
    }
    RequestCoreProfile();
    const WindowPlacement placement = wanted.OnDisplays(Displays());
    if (wanted.X && !placement.X) {
        Log::Info("Window: the remembered position is on no display now; the window opens centred");
    }
    const int x = placement.X.value_or(SDL_WINDOWPOS_CENTERED);
    const int y = placement.Y.value_or(SDL_WINDOWPOS_CENTERED);
    _window = SDL_CreateWindow(title.c_str(), x, y, placement.Width, placement.Height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (_window == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("SDL window could not open: " + reason);
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        const std::string reason = SDL_GetError();
        Close();
        throw std::runtime_error("OpenGL 3.3 core context could not be made: " + reason);
    }
    dl_iterate_phdr(PinIfGlDriver, nullptr);
    if (SDL_GL_SetSwapInterval(1) != 0) {
        Log::Info(std::string("Window: no vsync (") + SDL_GetError() + ")");
    }
    SDL_StartTextInput();
    // Made windowed first, then switched as F11 does: a window created fullscreen stays windowed on an X
    // server without a window manager, and this way the windowed size to return to is known.
    if (placement.Fullscreen) {
        SetFullscreen(true);
    }
    Log::Info(std::string("Window: ") + SDL_GetCurrentVideoDriver() + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

Window::~Window() {
    Close();
}

void Window::Close() {
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    SDL_Quit();
}

Scene::Vector2 Window::Size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Scene::Vector2 Window::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) {
        return true;
    }
    if (fullscreen) {
        _beforeFullscreen = WindowedPlacement();
    }
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: fullscreen could not be ") + (fullscreen ? "entered" : "left") +
                     ": " + SDL_GetError());
        return false;
    }
    if (!fullscreen) {
        RestoreWindowed();
    }
    Log::Info(fullscreen ? "Window: fullscreen" : "Window: windowed");
    return true;
}

// Without a window manager (a bare X server) SDL leaves the window at the display's size on leaving
// fullscreen; setting the windowed size and position again is harmless where a manager restores them.
void Window::RestoreWindowed() {
    SDL_SetWindowSize(_window, _beforeFullscreen.Width, _beforeFullscreen.Height);
    if (_beforeFullscreen.X && _beforeFullscreen.Y) {
        SDL_SetWindowPosition(_window, *_beforeFullscreen.X, *_beforeFullscreen.Y);
    }
}

void Window::SetIcon(const PngImage& icon) {
    if (icon.Width <= 0 || icon.Height <= 0 ||
        icon.Rgba.size() !=
            static_cast<std::size_t>(icon.Width) * static_cast<std::size_t>(icon.Height) * 4) {
        Log::Warning("Window: the icon picture is empty; the window keeps the desktop's icon");
        return;
    }
    // SDL copies the pixels, so the surface may borrow them for the call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.Rgba.data()), icon.Width,
                                           icon.Height, 32, icon.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning(std::string("Window: the icon could not be set: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

WindowPlacement Window::WindowedPlacement() const {
    WindowPlacement placement;
    SDL_GetWindowSize(_window, &placement.Width, &placement.Height);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(_window, &x, &y);
    placement.X = x;
    placement.Y = y;
    return placement;
}

WindowPlacement Window::Placement() const {
    WindowPlacement placement = IsFullscreen() ? _beforeFullscreen : WindowedPlacement();
    placement.Fullscreen = IsFullscreen();
    return placement;
}

std::vector<DesktopArea> Window::Displays() {
    std::vector<DesktopArea> areas;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(index, &bounds) == 0) {
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return areas;
}

} // namespace Platform::Render
