#pragma once

#include <tuple>

namespace TuvraClient::Network {

// A position on the wire: three 32-bit floats written as the JSON array [x, y, z].
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr auto Elements() { return std::tuple{&Vector3::x, &Vector3::y, &Vector3::z}; }

    bool operator==(const Vector3&) const = default;
};

} // namespace TuvraClient::Network
