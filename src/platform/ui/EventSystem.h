#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WeakRef.h"
#include "platform/ui/IEventSystem.h"
#include "platform/ui/Raycaster.h"

#include <optional>

namespace Platform::Input {
class InputState;
}

namespace Platform::UI {

class InputField;
class Selectable;

// Turns the frame's pointer and key input into widget events. Process() reads the InputState once:
//   - hit test (see Raycaster): IsPointerOverUI() is whether the pointer is over a raycast target;
//   - a press selects the interactable widget under it (OnPointerDown; sliders take the value), or clears
//     the selection when there is none; a press while a drop-down list is open picks an item of it or,
//     anywhere else, only closes the list;
//   - a release over the widget that took the press is a click (Button.OnClick, Toggle flip, Dropdown
//     open, item choice), unless a drag of something else (a scroll view) began in between;
//   - moving a held pointer past DragThreshold starts a drag: a slider pressed follows it, otherwise the
//     scroll view under the press moves its content; the wheel scrolls the scroll view under the pointer;
//   - typed text, Backspace and Enter go to the selected input field; Enter that ends the edit presses
//     the default button of the field's focus scope;
//   - Tab (Shift+Tab backwards) selects the next control of the front-most focus scope (FocusOrder),
//     wrapping; Enter with no field focused presses the control Tab reached, or with nothing selected
//     the front scope's default button;
//   - Escape presses the cancel button of the front scope, or of the nearest scope around it with one;
//   - Up and Down scroll the scroll view under the pointer, else the first one of the front scope.
// AttachToFrames() runs Process() in every frame's Input phase, after the hooks added before it; so the
// code that reports input must add its Input hook first (or fill the InputState before RunFrame).
// Screen positions are converted by each canvas (Canvas::ScreenToCanvas). When the pointer went down
// and up in one frame, both happen at the last reported position.
class EventSystem : public IEventSystem {
public:
    EventSystem(Scene::Scene& scene, const Input::InputState& input);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem() override;

    void AttachToFrames();
    void Process();

    bool IsPointerOverUI() const override { return _pointerOverUI; }
    bool HasSelection() const override { return Selected() != nullptr; }
    bool HandledBackKey() const override { return _handledBackKey; }
    // An input field was being edited when this frame's input began, or is now: the Enter that ends
    // an edit and the press that starts one keep the frame's other keys from acting as shortcuts.
    bool IsEditingText() const override;
    // The selected widget, while it is active and enabled.
    Selectable* Selected() const;
    // Deselects the current widget (OnDeselect), then selects this one (OnSelect) if it is interactable.
    void SetSelected(Selectable* selectable);
    void ClearSelection() { SetSelected(nullptr); }

    // The topmost raycast target at a screen position.
    RaycastHit Raycast(Scene::Vector2 screen) const { return _raycaster.Raycast(screen); }

    // Canvas units the held pointer must move before a drag starts.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float units) { _dragThreshold = units; }

private:
    struct Press {
        Scene::WeakRef<Scene::Component> Target;
        Scene::WeakRef<Scene::Component> DragTarget;
        Scene::WeakRef<Scene::Component> List;
        Scene::WeakRef<Scene::Component> Canvas;
        int Item = -1;
        Scene::Vector2 Position{0.0f};
        bool Dragging = false;
        bool ClickEligible = true;
        bool Swallowed = false;
    };

    void ProcessPress(const RaycastHit& hit);
    void ProcessMove();
    void ProcessRelease(const RaycastHit& hit);
    void ProcessWheel(const RaycastHit& hit);
    void ProcessText();
    void ProcessKeys(const RaycastHit& hit);
    void ProcessEnter();
    void ProcessBackKey();
    void MoveFocus(bool backwards);
    void ScrollByKeys(const RaycastHit& hit, float notches);
    InputField* FocusedField() const;
    bool CloseExpandedLists();

    Scene::Scene& _scene;
    const Input::InputState& _input;
    Raycaster _raycaster;
    std::optional<Scene::Scene::HookId> _hook;
    Scene::WeakRef<Scene::Component> _selected;
    std::optional<Press> _press;
    float _dragThreshold = 10.0f;
    bool _pointerOverUI = false;
    bool _handledBackKey = false;
    // Taken at the start of Process().
    bool _editingBeforeInput = false;
};

} // namespace Platform::UI
