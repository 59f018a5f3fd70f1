#pragma once

namespace Platform::UI {

// What input code asks of the UI's event system: whether the pointer is over a UI element, and whether
// an element is selected (an input field being typed into, a button last pressed).
class IEventSystem {
public:
    virtual ~IEventSystem() = default;
    virtual bool IsPointerOverUI() const = 0;
    // A press on empty space clears the selection while the event system handles it, before the
    // game's input code looks: that press reaches the world.
    virtual bool HasSelection() const = 0;
    // Whether this frame's Escape pressed a panel's or dialog's cancel button: the game must not act on
    // it as well.
    virtual bool HandledBackKey() const { return false; }
    // Whether an input field has the keyboard: keys then type into it rather than act as shortcuts.
    virtual bool IsEditingText() const { return false; }
};

} // namespace Platform::UI
