#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Platform::UI {

// Whatever lies below this object's rectangle is drawn clipped to it, the way a scroll view clips its
// content to its viewport. A frame around a turned picture (a minimap) keeps the turned corners inside.
class RectMask : public Scene::Component {
public:
    std::string TypeName() const override { return "RectMask"; }
};

} // namespace Platform::UI
