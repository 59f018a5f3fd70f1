#pragma once

namespace Platform::UI {

// What input code asks of the UI's event system: whether the pointer is over a UI element, and whether
// an element is selected (an input field being typed into, a button last pressed).
class IEventSystem {
public:
    virtual ~IEventSystem() = default;
    virtual bool IsPointerOverUI() const = 0;
    virtual bool HasSelection() const = 0;
};

} // namespace Platform::UI
