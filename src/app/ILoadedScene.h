#pragma once

#include "app/driver/IDriverHost.h"

#include <optional>

namespace TuvraClient::Launcher {

// One scene of the client as the program runs it: frames, input, what it shows, and the requests it
// makes of the program (quit, load another scene).
class ILoadedScene : public IDriverHost {
public:
    Platform::Scene::Scene& MutableWorld() { return const_cast<Platform::Scene::Scene&>(World()); }
    // The build index of a scene this one asked to load (the launcher's play), once asked.
    virtual std::optional<int> RequestedScene() const = 0;
};

} // namespace TuvraClient::Launcher
