/*
 * Keeps suspended routines in two queues, one for time and frame waits and one for the end of the
 * frame, and resumes them in the order they began waiting. Entries hold weak references, so a
 * queued wait does not keep its routine alive. Finish destroys the coroutine once its body ends or
 * it is stopped.
 */
#include "platform/scene/RoutineScheduler.h"

#include "platform/scene/Clock.h"
#include "platform/scene/Component.h"

#include <utility>

namespace Platform::Scene {

namespace {

// Frame deltas are floats summed into a double: ten steps of 0.1 must count as one second.
constexpr double TimeTolerance = 1e-6;

} // namespace

RoutineState::~RoutineState() {
    if (Coroutine) {
        Coroutine.destroy();
    }
}

void RoutineScheduler::WaitSeconds(RoutineState& routine, double seconds) {
    _timed.push_back({routine.weak_from_this(), false, 0, _clock.Time(), seconds});
}

void RoutineScheduler::WaitFrame(RoutineState& routine) {
    _timed.push_back({routine.weak_from_this(), true, _clock.FrameCount(), 0.0, 0.0});
}

void RoutineScheduler::WaitForEndOfFrame(RoutineState& routine) {
    _endOfFrame.push_back({routine.weak_from_this(), false, 0, 0.0, 0.0});
}

void RoutineScheduler::RunDue() {
    ResumeDue(_timed, true);
}

void RoutineScheduler::RunEndOfFrame() {
    ResumeDue(_endOfFrame, false);
}

// The tolerance forgives rounding: a wait of 1 s is due at 0.9999995 s elapsed. A frame wait begun
// in frame 7 is due from frame 8.
bool RoutineScheduler::IsDue(const Waiter& waiter) const {
    if (waiter.ByFrame) {
        return _clock.FrameCount() > waiter.Frame;
    }
    return _clock.Time() - waiter.Start + TimeTolerance >= waiter.Seconds;
}

void RoutineScheduler::ResumeDue(std::vector<Waiter>& waiting, bool checkDue) {
    // Taking the queue out first lets resumed bodies add waits without disturbing this loop, and a
    // routine that keeps waiting 0 seconds runs once per pass instead of forever.
    std::vector<Waiter> visiting = std::exchange(waiting, {});
    std::vector<Waiter> kept;
    for (Waiter& waiter : visiting) {
        std::shared_ptr<RoutineState> routine = waiter.Routine.lock();
        if (!routine || routine->Done) {
            continue;
        }
        // A routine whose owner is being destroyed is not resumed; its entry stays until the state
        // is done or freed.
        const bool heldBack = routine->Owner != nullptr && routine->Owner->IsDestroyed();
        if (heldBack || (checkDue && !IsDue(waiter))) {
            kept.push_back(std::move(waiter));
            continue;
        }
        Resume(routine);
    }
    // Waits begun while resuming were appended to `waiting`; the older ones keep their place ahead.
    kept.insert(kept.end(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
    waiting = std::move(kept);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& routine) {
    if (routine->Done || routine->Running || !routine->Coroutine) {
        return;
    }
    // Keeps the state alive even if its provider lets go of it while the body runs.
    std::shared_ptr<RoutineState> keep = routine;
    // While this is set, Stop only records a request, because destroying a coroutine that is
    // executing is undefined behaviour.
    keep->Running = true;
    keep->Coroutine.resume();
    keep->Running = false;
    if (keep->StopRequested || keep->Coroutine.done()) {
        Finish(*keep);
    }
}

void RoutineScheduler::Stop(RoutineState& routine) {
    if (routine.Done) {
        return;
    }
    if (routine.Running) {
        routine.StopRequested = true;
        return;
    }
    Finish(routine);
}

void RoutineScheduler::Finish(RoutineState& routine) {
    // Done is set and the handle emptied before the frame goes, so a local's destructor that calls
    // Stop returns early instead of destroying it twice.
    routine.Done = true;
    if (Routine::Handle coroutine = std::exchange(routine.Coroutine, {})) {
        coroutine.destroy();
    }
}

} // namespace Platform::Scene
