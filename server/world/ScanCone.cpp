#include "server/world/ScanCone.h"

#include <cmath>
#include <numbers>

namespace TuvraServer {

namespace {

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

ScanCone::ScanCone(float x, float z, float headingDegrees, float radius, float halfAngleDegrees)
    : _x(x), _z(z), _forwardX(std::sin(Radians(headingDegrees))),
      _forwardZ(std::cos(Radians(headingDegrees))), _radius(radius),
      _cosHalfAngle(std::cos(Radians(halfAngleDegrees))) {}

bool ScanCone::Contains(float x, float z) const {
    const float ox = x - _x;
    const float oz = z - _z;
    const float squared = ox * ox + oz * oz;
    if (squared > _radius * _radius) {
        return false;
    }
    if (squared == 0.0f) {
        return true;
    }
    // The angle to the heading is within the half angle when its cosine is at least the half angle's.
    return ox * _forwardX + oz * _forwardZ >= _cosHalfAngle * std::sqrt(squared);
}

} // namespace TuvraServer
