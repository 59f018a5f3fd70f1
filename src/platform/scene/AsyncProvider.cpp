/*
 * Starts coroutines and shares ownership of their states, so that they can be counted and stopped
 * together. StartAsync moves the coroutine into a new state, ties it to the scene's scheduler and
 * resumes it. StopAll, also run from OnDestroy and the destructor, has the scheduler stop each
 * one.
 */
#include "platform/scene/AsyncProvider.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <utility>

namespace Platform::Scene {

AsyncProvider::~AsyncProvider() {
    StopAll();
}

RoutineHandle AsyncProvider::StartAsync(Routine routine) {
    if (!routine.Valid()) {
        Log::Error("AsyncProvider: StartAsync was given an empty routine");
        return {};
    }
    if (!HasGameObject()) {
        Log::Error("AsyncProvider: StartAsync before the provider is on an object; the routine is dropped");
        return {};
    }
    // Ended routines are removed only here, so the list can hold finished ones until the next
    // start.
    Prune();
    auto state = std::make_shared<RoutineState>();
    state->Coroutine = routine.Release();
    state->Coroutine.promise().State = state.get();
    state->Scheduler = &gameObject().GetScene().Routines();
    state->Owner = this;
    // Recorded before the first resume, so that a routine calling StopAll or RunningCount on this
    // provider straight away is already included.
    _routines.push_back(state);
    state->Scheduler->Resume(state);
    return RoutineHandle(state);
}

void AsyncProvider::StopAll() {
    // Taken out first: a routine frame's destructors may start or stop routines here.
    std::vector<std::shared_ptr<RoutineState>> routines = std::exchange(_routines, {});
    for (const auto& routine : routines) {
        routine->Scheduler->Stop(*routine);
    }
}

std::size_t AsyncProvider::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                  [](const auto& routine) { return !routine->Done; }));
}

void AsyncProvider::OnDestroy() {
    StopAll();
}

void AsyncProvider::Prune() {
    std::erase_if(_routines, [](const auto& routine) { return routine->Done; });
}

} // namespace Platform::Scene
