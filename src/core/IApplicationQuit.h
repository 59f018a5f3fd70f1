#pragma once

namespace TuvraClient::Base {

// Ends the application (on a device: closes the activity; on the desktop: leaves the frame loop).
class IApplicationQuit {
public:
    virtual ~IApplicationQuit() = default;
    virtual void Quit() = 0;
};

} // namespace TuvraClient::Base
