/*
 * Implements the scene's angle and rotation arithmetic on top of glm. Euler and ToEuler are a pair
 * that must agree on axis order and signs, so a change to one needs the matching change in the
 * other. ToEuler, DeltaAngle and Heading share WrapAngle for one common range. Vector lengths are
 * tested before dividing by them, which keeps zero vectors from turning into NaN.
 */
#include "platform/scene/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Platform::Scene {

namespace {

constexpr float DegreesPerRadian = 57.29577951308232f;
// Below this length a direction has no usable orientation.
constexpr float DegenerateLength = 1e-6f;
// Past this |sin x| the pitch is treated as exactly +-90 degrees, where yaw and roll share one axis.
constexpr float GimbalLimit = 0.99999f;

float ToDegrees(float radians) {
    return radians * DegreesPerRadian;
}

} // namespace

Quaternion Euler(float x, float y, float z) {
    const Quaternion yaw = glm::angleAxis(glm::radians(y), Axis::Up);
    const Quaternion pitch = glm::angleAxis(glm::radians(x), Axis::Right);
    const Quaternion roll = glm::angleAxis(glm::radians(z), Axis::Forward);
    return glm::normalize(yaw * pitch * roll);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 ToEuler(const Quaternion& rotation) {
    // glm stores matrices by column: element (row r, column c) is m[c][r].
    const Matrix3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element slightly past 1, where asin returns NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = ToDegrees(std::asin(sinX));
    float y = 0.0f;
    float z = 0.0f;
    // At x = 90 the matrix holds just y - z, and at -90 just y + z, so z stays 0: Euler(90, 30,
    // 10) reads back as (90, 20, 0).
    if (std::abs(sinX) > GimbalLimit) {
        x = sinX > 0.0f ? 90.0f : -90.0f;
        y = ToDegrees(std::atan2(-m[0][2], m[0][0]));
    } else {
        y = ToDegrees(std::atan2(m[2][0], m[2][2]));
        z = ToDegrees(std::atan2(m[0][1], m[1][1]));
    }
    return {WrapAngle(x), WrapAngle(y), WrapAngle(z)};
}

float WrapAngle(float degrees) {
    // fmod of an infinity or NaN gives NaN, so such input becomes 0 here.
    if (!std::isfinite(degrees)) {
        return 0.0f;
    }
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here.
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle lands on 360 after rounding; -0 becomes 0.
    if (wrapped >= 360.0f || wrapped == 0.0f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20. An
// exact half turn stays +180.
float DeltaAngle(float from, float to) {
    float delta = WrapAngle(to - from);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Heading(float x, float z) {
    if (std::abs(x) < DegenerateLength && std::abs(z) < DegenerateLength) {
        return 0.0f;
    }
    // x comes first because the heading is measured from z towards x: (1, 0) gives 90 and (-1, 0)
    // gives 270.
    return WrapAngle(ToDegrees(std::atan2(x, z)));
}

float Heading(const Vector3& direction) {
    return Heading(direction.x, direction.z);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < DegenerateLength) {
        return IdentityRotation;
    }
    const Vector3 f = glm::normalize(forward);
    const Vector3 side = glm::cross(up, f);
    if (glm::length(side) < DegenerateLength) {
        return glm::rotation(Axis::Forward, f);
    }
    const Vector3 r = glm::normalize(side);
    const Vector3 u = glm::cross(f, r);
    // The columns are the rotated axes: right, up, forward.
    return glm::normalize(glm::quat_cast(Matrix3(r, u, f)));
}

Quaternion Nlerp(const Quaternion& from, const Quaternion& to, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the target when the dot product is negative avoids
    // the long way round.
    const Quaternion target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + target * t);
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // abs treats q and -q as equal, and min keeps rounding from passing acos a value above 1,
    // which would give NaN.
    const float cosHalf = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return ToDegrees(2.0f * std::acos(cosHalf));
}

float MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    if (std::abs(difference) <= maxDelta) {
        return target;
    }
    return current + (difference > 0.0f ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 difference = target - current;
    const float distance = glm::length(difference);
    // The zero test matters when maxDelta is negative: equal points would otherwise divide by
    // zero.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + difference / distance * maxDelta;
}

float ClampAngle(float angle, float min, float max) {
    // Just one turn is taken off: 370 becomes 10, but 730 becomes 370 and is then held to the
    // range.
    if (angle < -360.0f) {
        angle += 360.0f;
    } else if (angle > 360.0f) {
        angle -= 360.0f;
    }
    // Plain comparisons rather than std::clamp: a reversed range from bad data must not be undefined.
    if (angle < min) {
        return min;
    }
    return angle > max ? max : angle;
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

bool ApproximatelyEqual(const Vector3& a, const Vector3& b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

} // namespace Platform::Scene
