#include "platform/render/Window.h"

#include "platform/common/Log.h"

#include <SDL.h>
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
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail("SDL video could not start");
    }
    RequestCoreProfile();
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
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

} // namespace Platform::Render
