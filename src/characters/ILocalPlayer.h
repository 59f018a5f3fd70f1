#pragma once

namespace TuvraClient::Gameplay {

// What the rest of the client may ask of the player's own character controller without depending on
// all of it: leaving the world screen stops the character where it stands.
class ILocalPlayer {
public:
    virtual ~ILocalPlayer() = default;
    virtual void Stop() = 0;
};

} // namespace TuvraClient::Gameplay
