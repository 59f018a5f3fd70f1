#pragma once

#include "platform/common/Event.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Platform::UI {

// A value between MinValue and MaxValue picked along the slider's rectangle, left (min) to right (max).
// A press puts the value under the pointer and a drag follows it. The value is always clamped to the
// range (and rounded when WholeNumbers); OnValueChanged is raised on every change except by
// SetValueWithoutNotify.
class Slider : public Selectable {
public:
    Event<float> OnValueChanged;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Refuses (logs) a range whose min is above its max, or that is not finite; the value is clamped
    // into the new range with a notification when it moves.
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { _value = Constrained(value); }
    // 0 at MinValue, 1 at MaxValue (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    std::string TypeName() const override { return "Slider"; }

protected:
    void OnPointerDown(const PointerEvent& event) override { FollowPointer(event); }
    void OnDrag(const PointerEvent& event) override { FollowPointer(event); }
    bool HandlesDrag() const override { return true; }

private:
    float Constrained(float value) const;
    void FollowPointer(const PointerEvent& event);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
};

} // namespace Platform::UI
