#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <memory>
#include <vector>

namespace Platform::Scene {

// Runs waiting routines on the main thread. A component on an object of its own; its routines end when
// they return, when stopped, or when its object is destroyed (their frames are destroyed without being
// resumed). While the object waits for its end-of-frame destruction, its routines are not resumed.
// Routines run whether or not the component is enabled or its object active.
class AsyncProvider : public Component {
public:
    ~AsyncProvider() override;

    // Runs `routine` now up to its first wait and returns its handle. An empty routine, or one started
    // before this component is on an object, is logged and gives a done handle.
    RoutineHandle StartAsync(Routine routine);
    void StopAll();
    // Routines started here that have not ended yet.
    std::size_t RunningCount() const;

    std::string TypeName() const override { return "AsyncProvider"; }

protected:
    void OnDestroy() override;

private:
    void Prune();

    std::vector<std::shared_ptr<RoutineState>> _routines;
};

} // namespace Platform::Scene
