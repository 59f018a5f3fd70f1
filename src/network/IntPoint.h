#pragma once

namespace TuvraClient::Network {

// Two 32-bit integers: a chunk coordinate, a tile grid coordinate or a battle cell.
struct IntPoint {
    int x = 0;
    int y = 0;

    bool operator==(const IntPoint&) const = default;
};

} // namespace TuvraClient::Network
