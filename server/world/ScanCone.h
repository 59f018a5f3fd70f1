#pragma once

namespace TuvraServer {

// The ground a scan searches: within a radius of the player and within a half angle either side of the
// heading. The heading is a turn about the vertical axis in degrees, 0 facing +z and 90 facing +x, as
// the client's characters turn.
class ScanCone {
public:
    ScanCone(float x, float z, float headingDegrees, float radius, float halfAngleDegrees);

    float X() const { return _x; }
    float Z() const { return _z; }
    float Radius() const { return _radius; }
    // The point under the player counts as in front of it.
    bool Contains(float x, float z) const;

private:
    float _x;
    float _z;
    float _forwardX;
    float _forwardZ;
    float _radius;
    float _cosHalfAngle;
};

} // namespace TuvraServer
