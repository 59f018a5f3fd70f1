/*
 * Runs the windowed side of a scene through two frame hooks. The Input hook pumps window events
 * into the feed and ImGui, carries out window shortcuts and passes the window size to the
 * canvases; the Draw hook renders the scene and then the UI into an offscreen FrameTarget, copies
 * that to the window and swaps. Screenshots read the same target, so they show the last drawn
 * frame. The GL objects and the ImGui context depend on the window's context, so they are created
 * after the window and released before it.
 */
#include "platform/render/DesktopFrontEnd.h"

#include "platform/common/Log.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/InputPump.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ScreenshotName.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"
#include "platform/render/WindowPlacement.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/ResourceLocator.h"
#include "platform/ui/Canvas.h"

#include <SDL.h>
#include <cmath>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stdexcept>

namespace Platform::Render {
namespace {

std::filesystem::path ResolveAssets(std::filesystem::path assetsFolder) {
    if (!assetsFolder.empty()) {
        return assetsFolder;
    }
    const auto found = Storage::ResourceLocator::FindAssetsFolder(Storage::ResourceLocator::ProgramFolder());
    // When no folder is found the texture cache gets an empty path, and start-up goes on.
    return found.value_or(std::filesystem::path{});
}

void ForwardToImGui(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

WindowPlacement StartingPlacement(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) {
        return {};
    }
    return WindowPlacement::Load(dataFolder / WindowPlacement::FileName);
}

void SetIcon(Window& window, const std::filesystem::path& iconFile) {
    if (iconFile.empty()) {
        return;
    }
    std::string error;
    if (const auto icon = PngImage::Load(iconFile, error)) {
        window.SetIcon(*icon);
    } else {
        // A bad icon is only logged; the window opens all the same.
        Log::Warning("Window: no icon (" + error + ")");
    }
}

} // namespace

DesktopFrontEnd::DesktopFrontEnd(const std::string& title, std::filesystem::path assetsFolder)
    : DesktopFrontEnd(Setup{.Title = title, .AssetsFolder = std::move(assetsFolder)}) {}

// The window is made in the initialiser list because everything in the body needs its GL context.
DesktopFrontEnd::DesktopFrontEnd(const Setup& setup)
    : _dataFolder(setup.DataFolder),
      _window(std::make_unique<Window>(setup.Title, StartingPlacement(setup.DataFolder))) {
    SetIcon(*_window, setup.IconFile);
    const std::filesystem::path assetsFolder = setup.AssetsFolder;
    try {
        _target = std::make_unique<FrameTarget>();
        _textures = std::make_unique<TextureCache>(ResolveAssets(assetsFolder));
        _sceneRenderer = std::make_unique<SceneRenderer>(*_textures);
        StartImGui();
        _uiRenderer = std::make_unique<UiRenderer>();
        _uiRenderer->SetTextures(_textures.get());
    } catch (...) {
        // The destructor doesn't run for an object whose constructor threw, so the ImGui context
        // would be left behind without this. ReleaseGraphics copes with parts that were never
        // made.
        ReleaseGraphics();
        throw;
    }
    _pump = std::make_unique<InputPump>(_window->Size());
}

DesktopFrontEnd::~DesktopFrontEnd() {
    // The hooks capture this object, so they go first; the placement must be read while the window
    // still exists.
    Detach();
    KeepPlacement();
    ReleaseGraphics();
}

void DesktopFrontEnd::KeepPlacement() const {
    if (!_dataFolder.empty()) {
        _window->Placement().Save(_dataFolder / WindowPlacement::FileName);
    }
}

void DesktopFrontEnd::SetFullscreen(bool fullscreen) {
    _window->SetFullscreen(fullscreen);
}

bool DesktopFrontEnd::IsFullscreen() const {
    return _window->IsFullscreen();
}

void DesktopFrontEnd::Tell(const std::string& text) {
    Log::Info(text);
    // The notice may be called with a null scene, as _scene is null while detached.
    if (_notice) {
        _notice(_scene, text);
    }
}

void DesktopFrontEnd::TakePlayerScreenshot() {
    if (_dataFolder.empty()) {
        Log::Info("Screenshot: no data folder to keep it in");
        return;
    }
    const std::filesystem::path folder = _dataFolder / ScreenshotName::FolderName;
    std::error_code made;
    // The error code overload keeps a failure from throwing; the result of the save below decides
    // what the player is told.
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path path = ScreenshotName::FreePath(folder, ScreenshotName::LocalNow());
    std::string error;
    if (SaveScreenshot(path.string(), error)) {
        Tell("Снимок экрана сохранён: " + path.string());
    } else {
        Tell("Снимок экрана не сохранён: " + error);
    }
}

void DesktopFrontEnd::ApplyWindowActions() {
    // Actions are applied in the order the pump returns them, so two fullscreen toggles in one
    // batch cancel out.
    for (const WindowShortcuts::Action action : _pump->TakeWindowActions()) {
        if (action == WindowShortcuts::Action::ToggleFullscreen) {
            SetFullscreen(!IsFullscreen());
        } else if (action == WindowShortcuts::Action::Screenshot) {
            TakePlayerScreenshot();
        }
    }
}

void DesktopFrontEnd::ReleaseGraphics() {
    // Everything holding GL objects goes while the window's context is still there.
    _uiRenderer.reset();
    StopImGui();
    _sceneRenderer.reset();
    _textures.reset();
    _target.reset();
}

void DesktopFrontEnd::StartImGui() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Set as soon as the context exists, so that a throw further down still lets StopImGui destroy
    // it.
    _imguiStarted = true;
    ImGuiIO& io = ImGui::GetIO();
    // The layout lives in our widget model; ImGui must not write imgui.ini next to the program.
    io.IniFilename = nullptr;
    UiRenderer::BuildFonts();
    if (!ImGui_ImplSDL2_InitForOpenGL(_window->Handle(), _window->GlContext()) ||
        !ImGui_ImplOpenGL3_Init("#version 330")) {
        throw std::runtime_error("ImGui could not start on the window");
    }
}

void DesktopFrontEnd::StopImGui() {
    if (!_imguiStarted) {
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    // Each backend sets its user data when it starts, so these tests skip one whose start-up was
    // never reached. They shut down in the reverse of their starting order, before the context
    // they live in.
    if (io.BackendRendererUserData != nullptr) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (io.BackendPlatformUserData != nullptr) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
    _imguiStarted = false;
}

// The hooks keep references to both the scene and the feed, so both must outlive the attachment.
// Detaching first keeps a second call from leaving two sets of hooks, which would pump and draw
// twice.
void DesktopFrontEnd::AttachTo(Scene::Scene& scene, Input::InputFeed& feed) {
    Detach();
    _scene = &scene;
    _hooks.push_back(scene.AddFrameHook(Scene::FramePhase::Input, [this, &scene, &feed] {
        PumpInput(feed);
        UpdateCanvases(scene);
    }));
    _hooks.push_back(scene.AddFrameHook(Scene::FramePhase::Draw, [this, &scene] { DrawFrame(scene); }));
}

void DesktopFrontEnd::Detach() {
    if (_scene != nullptr) {
        for (const std::uint64_t hook : _hooks) {
            _scene->RemoveFrameHook(hook);
        }
    }
    _hooks.clear();
    _scene = nullptr;
}

bool DesktopFrontEnd::QuitRequested() const {
    return _pump->QuitRequested();
}

Scene::Vector2 DesktopFrontEnd::WindowSize() const {
    return _pump->WindowSize();
}

void DesktopFrontEnd::PumpInput(Input::InputFeed& feed) {
    // Pumping comes first, so a shortcut pressed this frame takes effect in this frame.
    _pump->Pump(feed, ForwardToImGui);
    ApplyWindowActions();
}

void DesktopFrontEnd::UpdateCanvases(Scene::Scene& scene) {
    const Scene::Vector2 size = WindowSize();
    // Written as a negated test so that a NaN size is refused too.
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        // Minimised: keep the last size rather than feed the canvases a refused one.
        return;
    }
    for (UI::Canvas* canvas : scene.RoleList<UI::Canvas>()) {
        // Canvases are told only of a real change, and one added since the last frame gets its
        // size here.
        if (canvas->WindowSize() != size) {
            canvas->SetWindowSize(size);
        }
    }
}

void DesktopFrontEnd::DrawFrame(const Scene::Scene& scene) {
    const Scene::Vector2 drawable = _window->DrawableSize();
    const int width = static_cast<int>(drawable.x);
    const int height = static_cast<int>(drawable.y);
    // Returning before ImGui::NewFrame keeps each NewFrame paired with a Render; a frame with no
    // area is neither drawn nor swapped.
    if (width <= 0 || height <= 0) {
        return;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Runs before Begin, which binds the frame's own framebuffer and viewport for the drawing that
    // follows.
    _sceneRenderer->DrawTargets(scene);
    _target->Begin(width, height);
    _sceneRenderer->Draw(scene, drawable);
    _uiRenderer->Draw(scene, WindowSize());
    ImGui::Render();
    // ImGui's output goes into the target before it is presented, which is why screenshots include
    // the UI.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    _target->PresentToWindow();
    _window->Swap();
}

const SceneDrawStats& DesktopFrontEnd::SceneStats() const {
    return _sceneRenderer->LastFrame();
}

std::optional<PngImage> DesktopFrontEnd::ReadFrame(std::string& error) const {
    return Screenshot::Read(*_target, error);
}

bool DesktopFrontEnd::PressWindowKey(std::string_view key, std::string& error) const {
    // Names are matched exactly and in lower case: "f12" works, while "F12" ends in the error
    // below.
    const SDL_Keycode code = key == "f11" ? SDLK_F11 : key == "f12" ? SDLK_F12 : SDLK_UNKNOWN;
    if (code == SDLK_UNKNOWN) {
        error = "no window key '" + std::string(key) + "'";
        return false;
    }
    // Zeroing the event leaves no modifier keys held and marks the press as not a repeat.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    if (SDL_PushEvent(&event) < 0) {
        error = std::string("SDL_PushEvent: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool DesktopFrontEnd::SaveScreenshot(const std::string& path, std::string& error) const {
    return Screenshot::Save(*_target, path, error);
}

} // namespace Platform::Render
