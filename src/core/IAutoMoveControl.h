#pragma once

namespace TuvraClient::Base {

// The application controller's automatic walking, as the gameplay state sees it: leaving the world
// screen switches it off so the player does not wander on behind a panel.
class IAutoMoveControl {
public:
    virtual ~IAutoMoveControl() = default;
    virtual void StopAutoMove() = 0;
};

} // namespace TuvraClient::Base
