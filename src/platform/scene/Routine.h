#pragma once

#include <coroutine>
#include <memory>

namespace Platform::Scene {

class RoutineScheduler;
struct RoutineState;

// A waiting routine: a coroutine returning Routine whose body may co_await WaitSeconds, WaitFrame and
// WaitForEndOfFrame. It does nothing until handed to AsyncProvider::StartAsync, which runs the body at
// once up to its first wait; the scene resumes it on the main thread when the wait is over.
//
//   Routine Blink(Scene& scene, ObjectHandle lamp) {
//       co_await WaitSeconds(0.5);
//       if (lamp) scene.Destroy(lamp);
//   }
//
// Coroutine parameters are copied into the routine's frame: pass handles or values, not references to
// short-lived objects. A lambda used as a routine must not capture anything: the closure is gone once
// StartAsync returns. An exception escaping the body is logged and ends the routine.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() noexcept;
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;

        RoutineState* State = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine over to a runner; this Routine is empty afterwards.
    Handle Release() noexcept;

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Resumes once engine time has advanced by at least `seconds` since the wait began, in the routine phase
// of the first frame where that holds (the same frame's for a wait of 0 begun before that phase).
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
    double Seconds;
};

// Resumes in the routine phase of the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame (after drawing); begun outside a frame, or from an
// end-of-frame resumption, at the end of the next one.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// The caller's view of a started routine. Copyable; outliving the routine is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

    // Ends the routine without resuming it again. Stopping a routine from inside its own body ends it at
    // its next wait.
    void Stop();
    // True once the body returned, threw, or was stopped, or the runner went away. An empty handle is done.
    bool IsDone() const;

private:
    std::weak_ptr<RoutineState> _state;
};

} // namespace Platform::Scene
