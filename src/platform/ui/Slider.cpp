/*
 * Keeps a number inside a range and derives it from the pointer's horizontal position.
 * FollowPointer makes a fraction, SetNormalizedValue turns it into a value, and SetValue stores
 * what Constrained allows, notifying listeners when that differs from before.
 */
#include "platform/ui/Slider.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

void Slider::SetRange(float minValue, float maxValue) {
    // The negated comparison also catches NaN limits; std::clamp needs the minimum not to exceed
    // the maximum.
    if (!(minValue <= maxValue) || !std::isfinite(minValue) || !std::isfinite(maxValue)) {
        Log::Error("Slider: range " + std::to_string(minValue) + " .. " + std::to_string(maxValue) +
                   " refused");
        return;
    }
    _minValue = minValue;
    _maxValue = maxValue;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetValue(float value) {
    const float constrained = Constrained(value);
    // Compared after rounding, so a drag within one whole step raises nothing.
    if (constrained == _value) {
        return;
    }
    _value = constrained;
    OnValueChanged.Raise(_value);
}

float Slider::NormalizedValue() const {
    const float span = _maxValue - _minValue;
    return span > 0.0f ? (_value - _minValue) / span : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Scene::Lerp(_minValue, _maxValue, Scene::Clamp01(fraction)));
}

float Slider::Constrained(float value) const {
    if (std::isnan(value)) {
        return _value;
    }
    const float clamped = std::clamp(value, _minValue, _maxValue);
    if (!_wholeNumbers) {
        return clamped;
    }
    // A range with no whole number inside keeps the plain clamp.
    const float low = std::ceil(_minValue);
    const float high = std::floor(_maxValue);
    // The second clamp undoes rounding out of the range: in 0.5 to 2.5, the value 2.5 rounds to 3
    // and comes back to 2.
    return low <= high ? std::clamp(std::round(clamped), low, high) : clamped;
}

void Slider::FollowPointer(const PointerEvent& event) {
    const RectTransform* rect = RectTransform::Of(gameObject());
    if (rect == nullptr || rect->Rect().Width <= 0.0f) {
        return;
    }
    const Rect area = rect->Rect();
    SetNormalizedValue((event.Position.x - area.X) / area.Width);
}

} // namespace Platform::UI
