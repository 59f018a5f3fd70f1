#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"

#include <string>

namespace Platform::UI {

// A picture stretched over its rectangle, tinted, and filled up to FillAmount (a progress bar).
class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const UI::Picture& Picture() const { return _picture; }
    void SetPicture(UI::Picture picture) { _picture = std::move(picture); }
    // The part shown, 0 (nothing) to 1 (all); other values are clamped, NaN counts as 0.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    std::string TypeName() const override { return "Image"; }

private:
    UI::Picture _picture;
    float _fillAmount = 1.0f;
};

} // namespace Platform::UI
