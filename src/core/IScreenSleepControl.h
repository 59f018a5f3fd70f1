#pragma once

namespace TuvraClient::Base {

// The device's screen dimming: the client keeps the screen on for as long as it runs.
class IScreenSleepControl {
public:
    virtual ~IScreenSleepControl() = default;
    virtual void KeepScreenOn() = 0;
};

} // namespace TuvraClient::Base
