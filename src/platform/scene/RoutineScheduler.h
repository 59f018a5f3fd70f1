#pragma once

#include "platform/scene/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::Scene {

class Clock;
class Component;

// The shared state of one started routine: owned by the AsyncProvider that started it, watched weakly
// by the scheduler's wait lists and by RoutineHandles.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    Routine::Handle Coroutine;
    RoutineScheduler* Scheduler = nullptr;
    // The AsyncProvider that runs it; a routine is not resumed while its provider is being destroyed.
    const Component* Owner = nullptr;
    bool Running = false;
    bool StopRequested = false;
    bool Done = false;
};

// Keeps the routines that wait and resumes them in the scene's routine and end-of-frame phases. Each of
// those phases resumes only the waits that were begun before it started, so a routine that waits again
// while being resumed never runs twice in one phase.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void WaitSeconds(RoutineState& routine, double seconds);
    void WaitFrame(RoutineState& routine);
    void WaitForEndOfFrame(RoutineState& routine);

    // The routine phase: resumes the frame and time waits that are over.
    void RunDue();
    // The end-of-frame phase.
    void RunEndOfFrame();

    // Runs the routine up to its next wait (or its end).
    void Resume(const std::shared_ptr<RoutineState>& routine);
    // Ends the routine; a routine that is running ends when it next waits.
    void Stop(RoutineState& routine);

    // Waits not yet resumed, including those of routines ended since (they are dropped when visited).
    std::size_t WaitingCount() const { return _timed.size() + _endOfFrame.size(); }

private:
    struct Waiter {
        std::weak_ptr<RoutineState> Routine;
        bool ByFrame = false;
        std::uint64_t Frame = 0;
        double Start = 0.0;
        double Seconds = 0.0;
    };

    bool IsDue(const Waiter& waiter) const;
    static void Finish(RoutineState& routine);
    // Resumes what is due in `waiting` as it was when called; what is not due (or held back) is kept.
    void ResumeDue(std::vector<Waiter>& waiting, bool checkDue);

    const Clock& _clock;
    std::vector<Waiter> _timed;
    std::vector<Waiter> _endOfFrame;
};

} // namespace Platform::Scene
