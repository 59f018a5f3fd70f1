#pragma once

#include "network/session/SessionController.h"

#include <functional>
#include <string>

namespace TuvraClient::Base {

using Reporter = std::function<void(const std::string&)>;

// Holds the place of the touch input source in the composition until the real one exists.
class StandInInputSource {
public:
    void Tick() { ++_frames; }
    long Frames() const { return _frames; }

private:
    long _frames = 0;
};

// Holds the place of the application controller until the real one exists: it connects the session
// and reports what the connection does, so a headless run shows the client at work.
class StandInAppController {
public:
    StandInAppController(Network::SessionController& session, std::string host, Reporter report);

    void Initialize();
    void Tick() {}

private:
    Network::SessionController& _session;
    std::string _host;
    Reporter _report;
};

} // namespace TuvraClient::Base
