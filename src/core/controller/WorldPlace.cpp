#include "core/controller/WorldPlace.h"

#include <array>

namespace TuvraClient::Base {
namespace {

using Platform::Scene::Vector3;

enum class Axis { X, Z };

// One edge of one map: beyond it (in the sign's direction along the axis) lies the target.
struct EdgeRule {
    Axis Across;
    float Sign;
    WorldPlace Current;
    WorldPlace Target;
};

// Tested in this order; the first that holds wins.
constexpr std::array<EdgeRule, 8> EdgeRules{{
    {Axis::Z, -1.0f, WorldPlace::Center, WorldPlace::South},
    {Axis::Z, +1.0f, WorldPlace::South, WorldPlace::Center},
    {Axis::X, +1.0f, WorldPlace::Center, WorldPlace::East},
    {Axis::X, -1.0f, WorldPlace::East, WorldPlace::Center},
    {Axis::Z, -1.0f, WorldPlace::East, WorldPlace::Southeast},
    {Axis::Z, +1.0f, WorldPlace::Southeast, WorldPlace::East},
    {Axis::X, +1.0f, WorldPlace::South, WorldPlace::Southeast},
    {Axis::X, -1.0f, WorldPlace::Southeast, WorldPlace::South},
}};

float Along(Axis axis, const Vector3& position) {
    return axis == Axis::X ? position.x : position.z;
}

} // namespace

std::optional<WorldPlace> WorldPlaces::FromMapNumber(int map) {
    if (map < 0 || map > 3) {
        return std::nullopt;
    }
    return static_cast<WorldPlace>(map);
}

std::optional<WorldPlace> WorldPlaces::Crossing(WorldPlace current, const Vector3& position) {
    for (const EdgeRule& rule : EdgeRules) {
        if (rule.Current == current && rule.Sign * Along(rule.Across, position) > Edge) {
            return rule.Target;
        }
    }
    return std::nullopt;
}

// The player crosses an edge going away from the old centre, so it lands on the opposite side of the
// new map: the edge rule from `to` back to `from` names the axis and the side.
Vector3 WorldPlaces::Land(int from, WorldPlace to, Vector3 position) {
    for (const EdgeRule& rule : EdgeRules) {
        if (rule.Current == to && static_cast<int>(rule.Target) == from) {
            (rule.Across == Axis::X ? position.x : position.z) = rule.Sign * Landing;
            return position;
        }
    }
    return position;
}

} // namespace TuvraClient::Base
