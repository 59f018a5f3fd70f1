#pragma once

#include <array>
#include <cstddef>

namespace TuvraClient::Battle {

// The body parts a turn hits and blocks with each hand; element i stands for body part i + 1.
struct TurnData {
    static constexpr std::size_t BodyPartCount = 5;
    using Parts = std::array<bool, BodyPartCount>;

    Parts LeftHit{};
    Parts RightHit{};
    Parts LeftBlock{};
    Parts RightBlock{};
};

} // namespace TuvraClient::Battle
