#pragma once

#include "platform/input/InputState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace UiTests {

using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::Canvas;
using Platform::UI::Rect;
using Platform::UI::RectTransform;

// A scene with one canvas, an event system reading a hand-fed InputState, and helpers that place
// objects by their rectangle in canvas units and drive the pointer in canvas units.
class UiFixture {
protected:
    Platform::Scene::Scene scene;
    Platform::Input::InputState input;
    Canvas& canvas = Canvas::Create(scene);
    Platform::UI::EventSystem events{scene, input};

    // An object whose rectangle is exactly `rect` when its parent is the canvas (anchors and pivot at
    // the lower-left corner of the parent).
    GameObject& Place(const std::string& name, const Rect& rect, GameObject* parent = nullptr) {
        GameObject& object = RectTransform::CreateObject(scene, name, parent ? parent : &canvas.gameObject());
        RectTransform& layout = *RectTransform::Of(object);
        layout.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        layout.SetPivot(Vector2(0.0f));
        const Rect area = layout.ParentArea();
        layout.SetAnchoredPosition(rect.Min() - area.Min());
        layout.SetSizeDelta(rect.Size());
        return object;
    }

    Vector2 Screen(Vector2 canvasPoint) const { return canvas.CanvasToScreen(canvasPoint); }

    void Down(Vector2 at) {
        input.BeginFrame();
        input.PointerDown(Screen(at));
        events.Process();
    }
    void MoveTo(Vector2 at) {
        input.BeginFrame();
        input.PointerMove(Screen(at));
        events.Process();
    }
    void Up(Vector2 at) {
        input.BeginFrame();
        input.PointerUp(Screen(at));
        events.Process();
    }
    void Click(Vector2 at) {
        Down(at);
        Up(at);
    }
    // A frame with only the pointer resting at `at` (no buttons).
    void Hover(Vector2 at) { MoveTo(at); }
    void Type(const std::string& text) {
        input.BeginFrame();
        input.TypeText(text);
        events.Process();
    }
    void Key(Platform::Input::Key key, bool shift = false) {
        input.BeginFrame();
        input.SetShiftHeld(shift);
        input.KeyDown(key);
        events.Process();
    }
    void Wheel(Vector2 at, float notches) {
        input.BeginFrame();
        input.PointerMove(Screen(at));
        input.ScrollWheel(notches);
        events.Process();
    }
};

} // namespace UiTests
