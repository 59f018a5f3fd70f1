#pragma once

#include "environment/scenery/IRandomSource.h"

#include <cstdint>
#include <random>

namespace Environment::Weather {

// IRandomSource from a seeded Mersenne Twister: the same seed gives the same draws.
class SceneryRandom final : public IRandomSource {
public:
    static constexpr std::uint32_t DefaultSeed = 20261223u;

    explicit SceneryRandom(std::uint32_t seed = DefaultSeed) : _engine(seed) {}

    float Value() override;
    Platform::Scene::Vector3 InsideUnitSphere() override;
    Platform::Scene::Quaternion Rotation() override;

private:
    std::mt19937 _engine;
};

} // namespace Environment::Weather
