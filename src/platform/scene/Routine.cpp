/*
 * Connects coroutines to the scheduler. Routine owns a coroutine until Release hands it over; a
 * co_await then finds the RoutineState through the promise and queues a wait with its scheduler.
 * RoutineHandle holds only a weak reference, so it can ask for a stop without keeping the routine
 * alive.
 */
#include "platform/scene/Routine.h"

#include "platform/common/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineScheduler.h"

#include <exception>
#include <string>
#include <utility>

namespace Platform::Scene {

namespace {

std::string Describe(const RoutineState* state) {
    if (state == nullptr || state->Owner == nullptr || !state->Owner->HasGameObject()) {
        return "a waiting routine";
    }
    return "a waiting routine of '" + state->Owner->gameObject().Name() + "'";
}

// The scheduler of the routine being suspended; nullptr (logged) for a coroutine nobody started.
RoutineState* RunningState(Routine::Handle routine) {
    RoutineState* state = routine.promise().State;
    if (state == nullptr || state->Scheduler == nullptr) {
        Log::Error("a routine waited without being started by an AsyncProvider; it goes on at once");
        return nullptr;
    }
    return state;
}

} // namespace

Routine Routine::promise_type::get_return_object() noexcept {
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() const noexcept {
    try {
        // Rethrown to tell the exception types apart. Since nothing escapes from here, the
        // coroutine goes on to its final suspension, where the scheduler sees it as done.
        throw;
    } catch (const std::exception& error) {
        Log::Error(Describe(State) + " ended with an exception: " + error.what());
    } catch (...) {
        Log::Error(Describe(State) + " ended with an unknown exception");
    }
}

Routine::Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            // Overwriting a handle still held would leak its coroutine frame.
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

// From here on the caller must destroy the coroutine, as the destructor finds an empty handle.
Routine::Handle Routine::Release() noexcept {
    return std::exchange(_handle, {});
}

bool WaitSeconds::await_suspend(Routine::Handle routine) const {
    RoutineState* state = RunningState(routine);
    if (state != nullptr) {
        state->Scheduler->WaitSeconds(*state, Seconds);
    }
    // Returning false cancels the suspension, so a coroutine without a scheduler carries on
    // instead of waiting for a resume that would not come.
    return state != nullptr;
}

bool WaitFrame::await_suspend(Routine::Handle routine) const {
    RoutineState* state = RunningState(routine);
    if (state != nullptr) {
        state->Scheduler->WaitFrame(*state);
    }
    return state != nullptr;
}

bool WaitForEndOfFrame::await_suspend(Routine::Handle routine) const {
    RoutineState* state = RunningState(routine);
    if (state != nullptr) {
        state->Scheduler->WaitForEndOfFrame(*state);
    }
    return state != nullptr;
}

void RoutineHandle::Stop() {
    if (std::shared_ptr<RoutineState> state = _state.lock()) {
        if (state->Scheduler != nullptr) {
            state->Scheduler->Stop(*state);
        }
    }
}

bool RoutineHandle::IsDone() const {
    std::shared_ptr<RoutineState> state = _state.lock();
    // An expired state means the runner let go of the routine, which counts as done.
    return !state || state->Done;
}

} // namespace Platform::Scene
