#include "environment/scenery/SceneryRandom.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Environment::Weather {
namespace {

// A 24-bit draw keeps every step exact in a float, and both ends reachable.
constexpr std::uint32_t ValueSteps = 1u << 24;

} // namespace

float SceneryRandom::Value() {
    std::uniform_int_distribution<std::uint32_t> draw(0, ValueSteps);
    return static_cast<float>(draw(_engine)) / static_cast<float>(ValueSteps);
}

Platform::Scene::Vector3 SceneryRandom::InsideUnitSphere() {
    // Rejection from the enclosing cube: every point of the ball as likely.
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    for (;;) {
        const Platform::Scene::Vector3 point(coordinate(_engine), coordinate(_engine), coordinate(_engine));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Platform::Scene::Quaternion SceneryRandom::Rotation() {
    // Shoemake's uniform unit quaternion from three uniform numbers.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float u1 = unit(_engine);
    const float turn1 = 2.0f * std::numbers::pi_v<float> * unit(_engine);
    const float turn2 = 2.0f * std::numbers::pi_v<float> * unit(_engine);
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return glm::normalize(Platform::Scene::Quaternion(a * std::cos(turn1), a * std::sin(turn1),
                                                      b * std::sin(turn2), b * std::cos(turn2)));
}

} // namespace Environment::Weather
