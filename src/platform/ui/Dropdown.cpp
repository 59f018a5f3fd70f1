/*
 * Keeps a list of options, the chosen index and whether the list is open. Every path that sets the
 * index clamps it or resets it to 0, which is what lets SelectedOption index without a check.
 * ItemRect alone defines where items lie, and ItemAt searches those same rectangles.
 */
#include "platform/ui/Dropdown.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Platform::UI {

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    _options = std::move(options);
    _value = Clamped(_value);
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
}

void Dropdown::AddOption(std::string text, UI::Picture picture) {
    _options.push_back({std::move(text), std::move(picture)});
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    Hide();
}

void Dropdown::SetValue(int value) {
    const int clamped = Clamped(value);
    if (clamped == _value) {
        return;
    }
    // Stored before raising, so a handler that reads Value() sees the new index.
    _value = clamped;
    OnValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    _value = Clamped(value);
}

const DropdownOption* Dropdown::SelectedOption() const {
    return _options.empty() ? nullptr : &_options[static_cast<std::size_t>(_value)];
}

void Dropdown::Show() {
    // Also closes an open list if the drop-down is no longer interactable or has no options.
    _expanded = IsInteractable() && !_options.empty();
}

void Dropdown::Choose(int index) {
    // Unlike SetValue, an index out of range is refused rather than clamped, and the list stays as
    // it was.
    if (index < 0 || index >= static_cast<int>(_options.size())) {
        Log::Warning("Dropdown '" + gameObject().Name() + "': no option " + std::to_string(index));
        return;
    }
    // Choosing the current option raises nothing but still closes the list. On a change, handlers
    // run before the list closes.
    SetValue(index);
    Hide();
}

float Dropdown::ItemHeight() const {
    if (_itemHeight > 0.0f) {
        return _itemHeight;
    }
    const RectTransform* rect = RectTransform::Of(gameObject());
    return rect == nullptr ? 0.0f : rect->Rect().Height;
}

Rect Dropdown::ItemRect(int index) const {
    const RectTransform* rect = RectTransform::Of(gameObject());
    if (rect == nullptr) {
        return {};
    }
    const Rect own = rect->Rect();
    const float height = ItemHeight();
    if (_opensUpward) {
        // Counts the items under this one: with three options, item 0 has two below it and starts
        // two heights above the drop-down's top edge.
        const auto below = static_cast<float>(static_cast<int>(_options.size()) - 1 - index);
        return {own.X, own.Y + own.Height + below * height, own.Width, height};
    }
    // Y is the bottom edge and grows upward: with own.Y 500 and height 40, item 0 spans 460 to 500
    // and item 1 starts at 420.
    return {own.X, own.Y - static_cast<float>(index + 1) * height, own.Width, height};
}

int Dropdown::ItemAt(Scene::Vector2 canvasPoint) const {
    if (!_expanded) {
        return -1;
    }
    for (int index = 0; index < static_cast<int>(_options.size()); ++index) {
        if (ItemRect(index).Contains(canvasPoint)) {
            return index;
        }
    }
    return -1;
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    (void)event;
    if (_expanded) {
        Hide();
    } else {
        Show();
    }
}

int Dropdown::Clamped(int value) const {
    // Needed before std::clamp, whose upper bound would be -1, below the lower one, and that is
    // undefined.
    if (_options.empty()) {
        return 0;
    }
    return std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

} // namespace Platform::UI
