#pragma once

#include "platform/common/Event.h"
#include "platform/scene/Math.h"

namespace TuvraClient::Base {

// Turns the engine's pointer and key input into what the game reacts to: a tap on the world and the
// back key. Subscribe and unsubscribe through the events themselves.
class IInputSource {
public:
    virtual ~IInputSource() = default;

    // The player tapped the world, at this screen position in pixels (x, y; z is 0).
    Platform::Event<Platform::Scene::Vector3> ActionTap;
    // The back (escape) key went down.
    Platform::Event<> EscapePressed;

protected:
    IInputSource() = default;
};

} // namespace TuvraClient::Base
