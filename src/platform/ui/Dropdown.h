#pragma once

#include "platform/common/Event.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <vector>

namespace Platform::UI {

struct DropdownOption {
    std::string Text;
    UI::Picture Picture;
};

// A choice of one option from a list. A click opens the list, which hangs below the drop-down's
// rectangle, one item per option, and is hit-tested above everything else while open; a click on an
// item chooses it and closes the list, a press anywhere else only closes it. Value is always a valid
// index (0 when there are no options). OnValueChanged is raised with the new index on every change,
// except by SetValueWithoutNotify and by option changes that move the value.
class Dropdown : public Selectable {
public:
    Event<int> OnValueChanged;

    const std::vector<DropdownOption>& Options() const { return _options; }
    // Replaces the options; the value is clamped to the new list without notifying.
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<DropdownOption>& options);
    void AddOption(std::string text, UI::Picture picture = {});
    // Removes every option; the value becomes 0 without notifying and the list closes.
    void ClearOptions();

    int Value() const { return _value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // The chosen option; nullptr when there are none.
    const DropdownOption* SelectedOption() const;

    bool IsExpanded() const { return _expanded; }
    void Show();
    void Hide() { _expanded = false; }
    // Chooses an item of the open list as a click on it does: sets the value and closes the list.
    void Choose(int index);

    // Height of one list item in canvas units; 0 (the default) uses the drop-down's own height.
    float ItemHeight() const;
    void SetItemHeight(float height) { _itemHeight = height; }
    // Whether the list hangs above the drop-down instead of below it (first item at the top either way),
    // for a drop-down near the bottom of the screen.
    bool OpensUpward() const { return _opensUpward; }
    void SetOpensUpward(bool upward) { _opensUpward = upward; }
    // Where item `index` of the list is drawn and hit, in canvas units.
    Rect ItemRect(int index) const;
    // The item of the open list under `canvasPoint`, or -1.
    int ItemAt(Scene::Vector2 canvasPoint) const;

    std::string TypeName() const override { return "Dropdown"; }

protected:
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override { Hide(); }

private:
    int Clamped(int value) const;

    std::vector<DropdownOption> _options;
    int _value = 0;
    float _itemHeight = 0.0f;
    bool _expanded = false;
    bool _opensUpward = false;
};

} // namespace Platform::UI
