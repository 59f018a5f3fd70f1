#pragma once

#include "platform/scene/Math.h"

namespace Platform::Input {
class InputState;
}

namespace Platform::Scene {
class GameObject;
class Scene;
} // namespace Platform::Scene

namespace Platform::UI {
class Canvas;
class EventSystem;
class RichText;
} // namespace Platform::UI

namespace Platform::Render {

class TextureCache;
class UiPainter;
class WidgetPainter;

// Draws the UI canvases of a scene with ImGui draw lists (the background list, under any ImGui window).
// Canvases go by SortOrder (equal orders in creation order), each tree in hierarchy order: an object's
// graphics, then its widgets' looks, then its children, later siblings over earlier ones; inactive
// objects and everything below them are skipped, as is anything below an object with a plain Transform.
// Children of a scroll view are clipped to its viewport. The open list of a drop-down is drawn over the
// rest of its canvas, where the event system hit-tests it.
class UiRenderer {
public:
    // Adds DejaVu Sans regular and bold (Cyrillic range) to the current ImGui context's font atlas; call
    // once after ImGui::CreateContext and before the backend builds the font texture.
    static void BuildFonts();

    // Hover and pressed looks follow the pointer of `input` as `events` hit-tests it; without them
    // widgets are drawn at rest. Both must outlive the renderer or be replaced.
    void SetPointer(const UI::EventSystem* events, const Input::InputState* input);
    // Loads packaged pictures by name; without it only pictures with a texture id are drawn.
    void SetTextures(TextureCache* textures) { _textures = textures; }

    // Between ImGui::NewFrame and ImGui::Render: draws every canvas of `scene` (by sort order) for a
    // window of `windowSize` pixels. A canvas told another window size is given this one, so that what
    // is drawn and what is hit agree.
    void Draw(const Platform::Scene::Scene& scene, Platform::Scene::Vector2 windowSize);

private:
    void DrawCanvas(UI::Canvas& canvas, UiPainter& painter, WidgetPainter& widgets);
    void DrawTree(const Scene::GameObject& object, UiPainter& painter, WidgetPainter& widgets);
    // Images and labels on `object`, in the order they were added.
    void DrawGraphics(const Scene::GameObject& object, UiPainter& painter, WidgetPainter& widgets);
    void DrawLabel(UiPainter& painter, const UI::RichText& label, WidgetPainter& widgets);

    const UI::EventSystem* _events = nullptr;
    const Input::InputState* _input = nullptr;
    TextureCache* _textures = nullptr;
    bool _fontErrorLogged = false;
};

} // namespace Platform::Render
