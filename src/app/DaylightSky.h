#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Environment.h"
#include "platform/scene/Math.h"

namespace Platform::Scene {
class Light;
}

namespace TuvraClient::Base {

// Darkens the sky, the fog and the ambient light with the sun on the same object: the scene's own
// values while the sun is at least as bright as daylight, the night values when it is black, and a
// blend in between. Without it a black night sun would still leave a bright sky and a lit world.
class DaylightSky : public Platform::Scene::Component {
public:
    // How bright (luminance) the sun is in full daylight.
    static constexpr float DaylightLuminance = 0.75f;
    Platform::Scene::Color NightSky{0.03f, 0.05f, 0.11f, 1.0f};
    Platform::Scene::Color NightAmbient{0.10f, 0.11f, 0.18f, 1.0f};

    // 0 for a black sun, 1 for daylight or brighter.
    static float Daylight(const Platform::Scene::Color& sun);

    std::string TypeName() const override { return "DaylightSky"; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Platform::Scene::Light* _sun = nullptr;
    Platform::Scene::Environment* _environment = nullptr;
    Platform::Scene::RenderSettings _day;
    Platform::Scene::Color _shownFor{-1.0f};
};

} // namespace TuvraClient::Base
