/*
 * Limits an image's fill to 0..1.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

void Image::SetFillAmount(float amount) {
    // std::clamp can't order NaN, so test it first.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

} // namespace Platform::UI
