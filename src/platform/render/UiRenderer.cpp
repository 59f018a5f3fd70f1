/*
 * Walks the canvases of a scene and sends each object to the painters that draw it. Draw fixes the
 * order of a frame: world names, window sizes for all canvases, one hit test for the pointer's
 * look, then the canvases, each with its own UiPainter but sharing one WidgetPainter. DrawTree
 * recurses through the hierarchy and wraps turns and clips around an object's children, while
 * DrawGraphics and the WidgetPainter draw the object itself.
 */
#include "platform/render/UiRenderer.h"

#include "platform/common/Log.h"
#include "platform/input/InputState.h"
#include "platform/render/RichTextPainter.h"
#include "platform/render/UiFonts.h"
#include "platform/render/UiPainter.h"
#include "platform/render/WidgetPainter.h"
#include "platform/render/WorldTextPainter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <imgui.h>
#include <vector>

namespace Platform::Render {
namespace {

// With either source missing the look keeps PointerLook's defaults. The control found here is
// later compared by address, so a look is good just for the scene state it was taken from.
PointerLook LookOf(const UI::EventSystem* events, const Input::InputState* input) {
    PointerLook look;
    if (events == nullptr || input == nullptr) {
        return look;
    }
    const UI::RaycastHit hit = events->Raycast(input->PointerPosition());
    look.Hovered = UI::Raycaster::SelectableAt(hit.Object);
    look.HoveredList = hit.List;
    look.HoveredItem = hit.Item;
    look.Held = input->PointerHeld();
    return look;
}

// The rectangle's own turn about the screen's axis in degrees, in (-180, 180]; 0 when upright (turns
// below a hundredth of a degree count as upright).
float TurnOf(const UI::RectTransform& rect) {
    // 350 degrees becomes -10. The wrap comes before the threshold so that 359.995, really -0.005,
    // counts as upright too.
    float degrees = rect.LocalEulerAngles().z;
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    return std::abs(degrees) < 0.01f ? 0.0f : degrees;
}

// The rectangle that clips what lies below the object: a scroll view's viewport, or a masked object's own.
const UI::RectTransform* ViewportOf(const Scene::GameObject& object) {
    // An active scroll view decides alone: a mask on the same object is then not looked at. A null
    // result means that DrawTree clips nothing.
    const UI::ScrollRect* scroll = object.GetComponent<UI::ScrollRect>();
    if (scroll != nullptr && scroll->IsActiveAndEnabled()) {
        return scroll->Viewport();
    }
    const UI::RectMask* mask = object.GetComponent<UI::RectMask>();
    return mask != nullptr && mask->IsActiveAndEnabled() ? UI::RectTransform::Of(object) : nullptr;
}

} // namespace

void UiRenderer::BuildFonts() {
    UiFonts::Build();
}

void UiRenderer::SetPointer(const UI::EventSystem* events, const Input::InputState* input) {
    _events = events;
    _input = input;
}

void UiRenderer::Draw(const Scene::Scene& scene, Scene::Vector2 windowSize) {
    // Written as a negated test so that a NaN size, for which both comparisons are false, returns
    // here as well.
    if (!(windowSize.x > 0.0f && windowSize.y > 0.0f && std::isfinite(windowSize.x) &&
          std::isfinite(windowSize.y))) {
        return;
    }
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // The painters keep a reference to this object, so it has to live until the last canvas is
    // drawn.
    const UiFonts fonts = UiFonts::Current();
    // Names standing in the world lie under the interface.
    WorldTextPainter::Draw(scene, windowSize, list, fonts);
    const std::vector<UI::Canvas*> canvases = UI::Raycaster::Canvases(scene);
    for (UI::Canvas* canvas : canvases) {
        if (canvas->WindowSize() != windowSize) {
            canvas->SetWindowSize(windowSize);
        }
    }
    // After the sizes are set, so the pointer is hit-tested the way this frame is drawn.
    WidgetPainter widgets(LookOf(_events, _input), _textures);
    for (UI::Canvas* canvas : canvases) {
        // Made after the sizes are set, because the painter copies the canvas's scale and height.
        UiPainter painter(list, *canvas, fonts);
        DrawCanvas(*canvas, painter, widgets);
    }
}

void UiRenderer::DrawCanvas(UI::Canvas& canvas, UiPainter& painter, WidgetPainter& widgets) {
    DrawTree(canvas.gameObject(), painter, widgets);
    // By now the tree has ended its clips and turns, so an open list is neither cut by a scroll
    // view around its drop-down nor turned with a parent.
    for (const UI::Dropdown* dropdown : UI::Raycaster::ExpandedIn(canvas)) {
        widgets.DrawOpenList(painter, *dropdown);
    }
}

// The early return comes before a turn or clip is begun, and both are ended in the same call, so
// the painter's state is balanced whenever a child returns.
void UiRenderer::DrawTree(const Scene::GameObject& object, UiPainter& painter, WidgetPainter& widgets) {
    const UI::RectTransform* rect = UI::RectTransform::Of(object);
    if (rect == nullptr || !object.ActiveInHierarchy() || object.IsDestroyed()) {
        return;
    }
    // A rectangle turned about the screen's axis (a compass, a minimap) turns with all it holds.
    const float turn = TurnOf(*rect);
    // 0 is also a valid mark, so it is the angle, not the mark, that tells below whether a turn
    // was begun.
    const std::size_t turnMark = turn != 0.0f ? painter.BeginTurn() : 0;
    DrawGraphics(object, painter, widgets);
    widgets.DrawWidgets(painter, object);
    // Clipping starts after the object's own graphics and looks, so it limits just the children.
    const UI::RectTransform* viewport = ViewportOf(object);
    if (viewport != nullptr) {
        painter.PushClip(viewport->Rect());
    }
    for (const Scene::Transform* child : rect->Children()) {
        DrawTree(child->gameObject(), painter, widgets);
    }
    if (viewport != nullptr) {
        painter.PopClip();
    }
    // Children have finished their own turns, so their vertices now turn along with this object's.
    // The pivot is a fraction of the rectangle: X 100, width 200 and pivot 0.5 give 200.
    if (turn != 0.0f) {
        const UI::Rect area = rect->Rect();
        const Scene::Vector2 pivot(area.X + area.Width * rect->Pivot().x,
                                   area.Y + area.Height * rect->Pivot().y);
        painter.EndTurn(turnMark, pivot, turn);
    }
}

void UiRenderer::DrawGraphics(const Scene::GameObject& object, UiPainter& painter, WidgetPainter& widgets) {
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        const Scene::Component* component = object.GetComponentAt(index);
        if (component == nullptr || component->IsDestroyed() || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const UI::Image*>(component)) {
            widgets.DrawImage(painter, *image);
        } else if (const auto* label = dynamic_cast<const UI::RichText*>(component)) {
            DrawLabel(painter, *label, widgets);
        }
    }
}

void UiRenderer::DrawLabel(UiPainter& painter, const UI::RichText& label, WidgetPainter& widgets) {
    // Caught for each label, so a font that can't be read costs that label alone and DrawTree
    // still reaches its PopClip and EndTurn.
    try {
        RichTextPainter::Draw(painter, label,
                              [&widgets](const UI::Picture& picture) { return widgets.TextureOf(picture); });
    } catch (const UI::FontError& error) {
        // The same missing file would be reported for every label of every frame.
        if (!_fontErrorLogged) {
            Log::Error(std::string("UiRenderer: text can't be drawn: ") + error.what());
            _fontErrorLogged = true;
        }
    }
}

} // namespace Platform::Render
