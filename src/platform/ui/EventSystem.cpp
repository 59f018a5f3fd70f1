/*
 * Each frame, Process() hit-tests the pointer once and passes that one result to the press,
 * release, wheel and key steps. What a press began is kept in _press until the pointer goes up, so
 * later frames can tell a click from a drag. The selection and the press hold weak references that
 * are cast back at each use, so a widget that has gone reads as null. Key steps act on the
 * selected widget, or on the front focus scope when none fits. Handlers can change the selection
 * or disable widgets, so state is read again after calling them.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/InputState.h"
#include "platform/scene/LifecycleCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

#include <glm/geometric.hpp>

namespace Platform::UI {

using Scene::Vector2;

EventSystem::EventSystem(Scene::Scene& scene, const Input::InputState& input)
    : _scene(scene), _input(input), _raycaster(scene) {}

// The hook's lambda captures this, so it must go before the object does. The scene therefore has
// to outlive an attached event system.
EventSystem::~EventSystem() {
    if (_hook) {
        _scene.RemoveFrameHook(*_hook);
    }
}

// A second call adds no second hook; otherwise one frame's press would be handled twice.
void EventSystem::AttachToFrames() {
    if (!_hook) {
        _hook = _scene.AddFrameHook(Scene::FramePhase::Input, [this] { Process(); });
    }
}

void EventSystem::Process() {
    _handledBackKey = false;
    // Read before the press step, which may move the selection away from the field.
    _editingBeforeInput = FocusedField() != nullptr;
    const RaycastHit hit = _raycaster.Raycast(_input.PointerPosition());
    _pointerOverUI = static_cast<bool>(hit);
    if (_input.PointerWentDown()) {
        ProcessPress(hit);
    }
    // Movement goes before the release: motion in the frame the pointer goes up can still start a
    // drag, and that decides whether the release is a click.
    if (_input.PointerDelta() != Vector2(0.0f)) {
        ProcessMove();
    }
    if (_input.PointerWentUp()) {
        ProcessRelease(hit);
    }
    if (_input.WheelDelta() != 0.0f) {
        ProcessWheel(hit);
    }
    // Tab is handled before text, so characters arriving in the same frame go to whichever field
    // is focused after the move.
    ProcessKeys(hit);
    // Enter belongs to the field being typed into; without one it acts on the panel.
    const bool typing = FocusedField() != nullptr;
    if (!_input.InputString().empty()) {
        ProcessText();
    }
    // The typing flag was read before ProcessText(), which can end the edit and clear the
    // selection. Asking for the focused field here instead could press the default button a second
    // time for one Enter.
    if (!typing && _input.KeyWentDown(Input::Key::Enter)) {
        ProcessEnter();
    }
    if (_input.KeyWentDown(Input::Key::Escape)) {
        ProcessBackKey();
    }
}

// The reference stays stored while its widget is disabled, so a widget enabled again reads as
// selected again unless another one was selected meanwhile.
Selectable* EventSystem::Selected() const {
    auto* selected = dynamic_cast<Selectable*>(_selected.Get());
    return selected != nullptr && selected->IsActiveAndEnabled() ? selected : nullptr;
}

bool EventSystem::IsEditingText() const {
    return _editingBeforeInput || FocusedField() != nullptr;
}

// A widget that isn't interactable counts as null, so asking for it clears the selection.
// Selecting the current widget again returns early and calls no handlers.
void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* previous = Selected();
    if (selectable != nullptr && !selectable->IsInteractable()) {
        selectable = nullptr;
    }
    if (previous == selectable) {
        return;
    }
    // Emptied before OnDeselect, so a handler that asks for the selection finds none rather than
    // the widget being left.
    _selected.Reset();
    if (previous != nullptr) {
        previous->_keyboardFocus = false;
        Scene::CallHook(*previous, "OnDeselect", [previous] { previous->OnDeselect(); });
    }
    if (selectable != nullptr) {
        // Stored before OnSelect, so the handler already sees its widget as the selected one.
        _selected = selectable->Handle();
        Scene::CallHook(*selectable, "OnSelect", [selectable] { selectable->OnSelect(); });
    }
}

void EventSystem::ProcessPress(const RaycastHit& hit) {
    _press.emplace();
    _press->Position = hit.CanvasPoint;
    if (hit.Canvas != nullptr) {
        _press->Canvas = hit.Canvas->Handle();
    }
    // A press on a list item leaves the selection alone and sets no click or drag target; the
    // choice waits for the release.
    if (hit.List != nullptr) {
        _press->List = hit.List->Handle();
        _press->Item = hit.Item;
        return;
    }
    // An open list catches every press, as if a blocker lay over the screen.
    if (CloseExpandedLists()) {
        _press->Swallowed = true;
        return;
    }
    Selectable* target = Raycaster::SelectableAt(hit.Object);
    SetSelected(target);
    // Tested again because the OnDeselect and OnSelect handlers just run may have disabled the
    // target.
    if (target != nullptr && target->IsInteractable()) {
        _press->Target = target->Handle();
        const PointerEvent event{hit.CanvasPoint, Vector2(0.0f), hit.CanvasPoint};
        Scene::CallHook(*target, "OnPointerDown", [target, &event] { target->OnPointerDown(event); });
    }
    // OnPointerDown may also have changed the widget. One that handles drags itself wins over a
    // scroll view around it; for other widgets the scroll view takes the drag, even when the press
    // landed on a button.
    if (target != nullptr && target->IsInteractable() && target->HandlesDrag()) {
        _press->DragTarget = target->Handle();
    } else if (ScrollRect* scroll = Raycaster::ScrollRectAt(hit.Object)) {
        _press->DragTarget = scroll->Handle();
    }
}

void EventSystem::ProcessMove() {
    // In the frame the pointer goes up it may no longer count as held, yet its last motion still
    // matters.
    if (!_press || _press->Swallowed || !(_input.PointerHeld() || _input.PointerWentUp())) {
        return;
    }
    const auto* canvas = dynamic_cast<const Canvas*>(_press->Canvas.Get());
    // Without something to drag, moving the pointer changes nothing: a release back on the widget clicks.
    if (canvas == nullptr || _press->DragTarget == nullptr) {
        return;
    }
    const Vector2 position = canvas->ScreenToCanvas(_input.PointerPosition());
    if (!_press->Dragging) {
        // Distance is measured from the press point in canvas units, not summed along the path.
        // With the default threshold of 10, an offset of (6, 8) has length 10 and starts the drag,
        // while (6, 7) is about 9.2 and doesn't. Once started, a drag goes on even if the pointer
        // comes back.
        if (glm::length(position - _press->Position) < _dragThreshold) {
            return;
        }
        _press->Dragging = true;
        // Dragging a list by one of its rows is no click on the row.
        _press->ClickEligible = _press->DragTarget == _press->Target;
    }
    // The delta is this frame's motion only, so the distance covered in earlier frames below the
    // threshold is not added to the first drag event.
    const PointerEvent event{position, canvas->ScreenDeltaToCanvas(_input.PointerDelta()), _press->Position};
    Scene::Component* dragTarget = _press->DragTarget.Get();
    if (auto* selectable = dynamic_cast<Selectable*>(dragTarget);
        selectable && selectable->IsInteractable()) {
        Scene::CallHook(*selectable, "OnDrag", [selectable, &event] { selectable->OnDrag(event); });
    } else if (auto* scroll = dynamic_cast<ScrollRect*>(dragTarget); scroll && scroll->IsActiveAndEnabled()) {
        Scene::CallHook(*scroll, "DragBy", [scroll, &event] { scroll->DragBy(event.Delta); });
    }
}

void EventSystem::ProcessRelease(const RaycastHit& hit) {
    if (!_press) {
        return;
    }
    // Copied and cleared before any handler runs: the handlers see no press in progress, and the
    // lambdas below still have valid data.
    const Press press = *_press;
    _press.reset();
    if (auto* list = dynamic_cast<Dropdown*>(press.List.Get())) {
        // The item is chosen only if the pointer goes up on the same row of the same list; sliding
        // to another row chooses nothing.
        if (hit.List == list && hit.Item == press.Item) {
            Scene::CallHook(*list, "Choose", [list, &press] { list->Choose(press.Item); });
        }
        return;
    }
    // A press that only closed a list stored no target, so it ends here without a click.
    auto* target = dynamic_cast<Selectable*>(press.Target.Get());
    if (target == nullptr || !press.ClickEligible || !target->IsInteractable() ||
        Raycaster::SelectableAt(hit.Object) != target) {
        return;
    }
    const PointerEvent event{hit.CanvasPoint, Vector2(0.0f), press.Position};
    Scene::CallHook(*target, "OnPointerClick", [target, &event] { target->OnPointerClick(event); });
}

void EventSystem::ProcessWheel(const RaycastHit& hit) {
    if (ScrollRect* scroll = Raycaster::ScrollRectAt(hit.Object)) {
        const float notches = _input.WheelDelta();
        Scene::CallHook(*scroll, "Scroll", [scroll, notches] { scroll->Scroll(notches); });
    }
}

// Being selected is not enough: the field must also report itself focused, which ProcessText()
// uses to notice that an edit has ended.
InputField* EventSystem::FocusedField() const {
    auto* field = dynamic_cast<InputField*>(Selected());
    return field != nullptr && field->IsFocused() ? field : nullptr;
}

void EventSystem::ProcessText() {
    InputField* field = FocusedField();
    if (field == nullptr) {
        return;
    }
    const FocusScope* scope = field->gameObject().GetComponentInParent<FocusScope>();
    const std::string& input = _input.InputString();
    Scene::CallHook(*field, "ProcessInput", [field, &input] { field->ProcessInput(input); });
    if (field->IsFocused()) {
        return;
    }
    // Enter ended the edit: keys go back to the game, and the panel's default button acts.
    ClearSelection();
    // The selection was cleared first, so a widget selected by the button's handler stays
    // selected.
    if (Button* button = scope != nullptr ? scope->DefaultButton() : nullptr) {
        Scene::CallHook(*button, "Press", [button] { button->Press(); });
    }
}

void EventSystem::ProcessKeys(const RaycastHit& hit) {
    if (_input.KeyWentDown(Input::Key::Tab)) {
        MoveFocus(_input.ShiftHeld());
    }
    // Up and Down in the same frame give 1 - 1 = 0 and scroll nothing.
    const float notches = (_input.KeyWentDown(Input::Key::Up) ? 1.0f : 0.0f) -
                          (_input.KeyWentDown(Input::Key::Down) ? 1.0f : 0.0f);
    if (notches != 0.0f) {
        ScrollByKeys(hit, notches);
    }
}

// Anything selected keeps Enter from the default button, even when it is not a button and nothing
// gets pressed.
void EventSystem::ProcessEnter() {
    Selectable* selected = Selected();
    Button* button = nullptr;
    if (selected != nullptr) {
        // A button a press left selected is not pressed again by Enter; one Tab reached is.
        button = selected->HasKeyboardFocus() ? dynamic_cast<Button*>(selected) : nullptr;
    } else if (const FocusScope* scope = FocusOrder::FrontScope(_scene)) {
        button = scope->DefaultButton();
    }
    if (button != nullptr) {
        Scene::CallHook(*button, "Press", [button] { button->Press(); });
    }
}

void EventSystem::ProcessBackKey() {
    for (const FocusScope* scope = FocusOrder::FrontScope(_scene); scope != nullptr;) {
        // A scope whose cancel button is missing or not interactable is passed over, and the
        // search goes on outwards.
        if (Button* button = scope->CancelButton(); button != nullptr && button->IsInteractable()) {
            // Set before the press, so code run by the button already sees the key as taken.
            _handledBackKey = true;
            Scene::CallHook(*button, "Press", [button] { button->Press(); });
            return;
        }
        // The search resumes at the parent object, so it can't find the same scope again and loop
        // forever.
        const Scene::GameObject* parent = scope->gameObject().Parent();
        scope = parent != nullptr ? parent->GetComponentInParent<FocusScope>() : nullptr;
    }
}

void EventSystem::MoveFocus(bool backwards) {
    const FocusScope* scope = FocusOrder::FrontScope(_scene);
    if (scope == nullptr) {
        return;
    }
    Selectable* next = FocusOrder::Step(FocusOrder::Controls(*scope), Selected(), backwards);
    if (next == nullptr) {
        return;
    }
    SetSelected(next);
    // SetSelected() can refuse the widget, and a handler can select another, so the flag is set
    // only if the selection really ended there. When Tab lands on the widget already selected,
    // SetSelected() does nothing but the flag is still set, so Enter then works on a button that
    // was first clicked.
    next->_keyboardFocus = next == Selected();
}

void EventSystem::ScrollByKeys(const RaycastHit& hit, float notches) {
    ScrollRect* scroll = Raycaster::ScrollRectAt(hit.Object);
    if (scroll == nullptr) {
        if (const FocusScope* scope = FocusOrder::FrontScope(_scene)) {
            scroll = scope->gameObject().GetComponentInChildren<ScrollRect>();
        }
    }
    if (scroll != nullptr) {
        Scene::CallHook(*scroll, "Scroll", [scroll, notches] { scroll->Scroll(notches); });
    }
}

// Returns whether a list was open, which tells ProcessPress() to use up the press.
bool EventSystem::CloseExpandedLists() {
    const std::vector<Dropdown*> expanded = _raycaster.ExpandedDropdowns();
    for (Dropdown* dropdown : expanded) {
        dropdown->Hide();
    }
    return !expanded.empty();
}

} // namespace Platform::UI
