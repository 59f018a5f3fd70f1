#pragma once

namespace Platform {

// The system's screen saver and display dimming, which a game in front of the player keeps off.
class IScreenSaver {
public:
    virtual ~IScreenSaver() = default;
    virtual void SetEnabled(bool enabled) = 0;
};

} // namespace Platform
