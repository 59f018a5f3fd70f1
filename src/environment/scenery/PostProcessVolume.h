#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Environment::Weather {

// Which post-processing profile a part of the scene asks for, by name. The renderer has no
// post-processing pass, so the choice is plain data (seen in tests and the driver).
class PostProcessVolume : public Platform::Scene::Component {
public:
    std::string Profile;

    std::string TypeName() const override { return "PostProcessVolume"; }
};

} // namespace Environment::Weather
