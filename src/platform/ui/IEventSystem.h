#pragma once

namespace Platform::UI {

// What input code asks of the UI's event system: whether the pointer is over a UI element, and whether
// an element is selected (an input field being typed into, a button last pressed).
class IEventSystem {
public:
    virtual ~IEventSystem() = default;
    virtual bool IsPointerOverUI() const = 0;
    virtual bool HasSelection() const = 0;
    // Whether an element was selected when this frame's input began: a press on empty space clears
    // the selection while the event system handles it, before the game's input code looks, so the
    // game asks this to treat that press as still blocked by the selection.
    virtual bool HadSelectionBeforeInput() const { return HasSelection(); }
    // Whether an input field has the keyboard: keys then type into it rather than act as shortcuts.
    virtual bool IsEditingText() const { return false; }
};

} // namespace Platform::UI
