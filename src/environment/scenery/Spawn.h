#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Environment::Weather {

class IRandomSource;

// A decoration piece that may or may not appear, scattered and turned at random when it starts:
// it keeps itself with the chance ProbabilityPercentage (0 to 1), moves within OffsetPosition of its
// place in x and z, and turns about the vertical axis keeping its tilt.
class Spawn : public Platform::Scene::Component {
public:
    explicit Spawn(IRandomSource& random) : _random(random) {}

    bool RandomPosition = true;
    float ProbabilityPercentage = 0.3f;
    // The scatter radius, in the parent's units.
    float OffsetPosition = 0.0f;

    std::string TypeName() const override { return "Spawn"; }

protected:
    // Destroying the object (at the end of the frame) does not stop the scatter and turn that follow.
    void Start() override;

private:
    IRandomSource& _random;
};

} // namespace Environment::Weather
