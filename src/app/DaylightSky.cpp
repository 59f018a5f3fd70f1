/*
 * Blends the scene's background, fog and ambient colours between fixed night values and a copy of
 * the settings taken at Start, weighted by the sun's luminance.
 */
#include "app/DaylightSky.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <glm/common.hpp>

namespace TuvraClient::Base {

using Platform::Scene::Color;

float DaylightSky::Daylight(const Color& sun) {
    // The weights add up to 1, so a grey sun of 0.375 gives 0.375 / 0.75 = 0.5.
    const float luminance = 0.2126f * sun.r + 0.7152f * sun.g + 0.0722f * sun.b;
    return std::clamp(luminance / DaylightLuminance, 0.0f, 1.0f);
}

void DaylightSky::Start() {
    _sun = gameObject().GetComponent<Platform::Scene::Light>();
    const auto& environments = gameObject().GetScene().RoleList<Platform::Scene::Environment>();
    _environment = environments.empty() ? nullptr : environments.front();
    if (_environment != nullptr) {
        // Kept as the day end of each blend; mixing from the live settings would darken them
        // further with each change.
        _day = _environment->Settings;
    }
}

void DaylightSky::LateUpdate() {
    if (_sun == nullptr || _environment == nullptr || _sun->Color == _shownFor) {
        return;
    }
    _shownFor = _sun->Color;
    const float daylight = Daylight(_sun->Color);
    auto& settings = _environment->Settings;
    settings.Background = glm::mix(NightSky, _day.Background, daylight);
    settings.FogColor = glm::mix(NightSky, _day.FogColor, daylight);
    settings.Ambient = glm::mix(NightAmbient, _day.Ambient, daylight);
}

} // namespace TuvraClient::Base
