#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// The value types of the scene model and the rotation conventions every subsystem relies on:
// y up, x right, z forward, left-handed; Euler angles in degrees, applied z first, then x, then y.
namespace Platform::Scene {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix3 = glm::mat3;
using Matrix4 = glm::mat4;
// Red, green, blue, alpha in [0, 1].
using Color = glm::vec4;

namespace Axis {
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
} // namespace Axis

inline const Quaternion IdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The rotation Ry(y) Rx(x) Rz(z) (degrees), right-hand rotation matrices on column vectors.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);

// Reads Euler angles back: x = asin(-m12), y = atan2(m02, m22), z = atan2(m10, m11), each in [0, 360).
// At x = +-90 degrees y and z turn about the same axis; the whole turn is then reported in y.
Vector3 ToEuler(const Quaternion& rotation);

// Wraps any angle in degrees into [0, 360).
float WrapAngle(float degrees);

// The signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to);

// The y angle of a direction: atan2(x, z) in degrees, in [0, 360). Zero for a vertical direction.
float Heading(const Vector3& direction);
float Heading(float x, float z);

// The rotation whose forward axis is the normalised `forward` and whose up axis lies in the plane of
// `forward` and `up`. A zero `forward` gives the identity; an `up` parallel to `forward` gives the
// shortest turn from the z axis to `forward`.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Axis::Up);

// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion Nlerp(const Quaternion& from, const Quaternion& to, float t);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

// Angle in degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b);

// Moves `current` towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

// Brings an angle within one turn (below -360 add 360, above 360 subtract 360), then clamps to [min, max].
float ClampAngle(float angle, float min, float max);

float Lerp(float from, float to, float t);
float Clamp01(float value);

// Component-wise closeness, for comparisons of computed vectors.
bool ApproximatelyEqual(const Vector3& a, const Vector3& b, float tolerance = 1e-4f);

} // namespace Platform::Scene
