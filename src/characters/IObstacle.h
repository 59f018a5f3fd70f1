#pragma once

namespace TuvraClient::Gameplay {

// Marks a component whose object a walking character bumps into and retreats from: characters, trees,
// rocks and plain obstacles carry it.
class IObstacle {
public:
    virtual ~IObstacle() = default;

protected:
    IObstacle() = default;
};

} // namespace TuvraClient::Gameplay
