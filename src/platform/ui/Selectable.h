#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvent.h"

namespace Platform::UI {

class EventSystem;

// The base of the widgets a press can reach (buttons, toggles, drop-downs, input fields, sliders).
// The EventSystem calls the protected hooks; a widget that is not interactable gets none of them and
// can't be selected, but still catches the pointer (the press does not fall through to what is behind).
class Selectable : public Scene::Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, enabled, and its object active in hierarchy.
    bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }
    // Whether Tab moved the selection here (the renderer draws the widget as focused); a press on it
    // selects it without this.
    bool HasKeyboardFocus() const { return _keyboardFocus; }
    // Whether Tab may move the keyboard focus here; a control meant for the pointer alone opts out.
    bool TabStop() const { return _tabStop; }
    void SetTabStop(bool tabStop) { _tabStop = tabStop; }

protected:
    friend class EventSystem;

    virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
    // A press and a release on this widget, with no drag of something else in between.
    virtual void OnPointerClick(const PointerEvent& event) { (void)event; }
    // The pointer moved while held after a press on this widget (sliders follow it).
    virtual void OnDrag(const PointerEvent& event) { (void)event; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Whether a drag that starts on this widget is its own (a slider) rather than its scroll view's.
    virtual bool HandlesDrag() const { return false; }

private:
    bool _interactable = true;
    bool _tabStop = true;
    bool _keyboardFocus = false;
};

} // namespace Platform::UI
