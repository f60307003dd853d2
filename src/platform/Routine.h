#pragma once
// Timed routines as C++20 coroutines. A behaviour method returning Routine may co_await
// WaitForSeconds (scaled time), WaitForSecondsRealtime (unscaled) or NextFrame; it is started
// with Behaviour::StartCoroutine, which owns it. A Routine is movable, never copyable: one
// owner resumes it, and ending the owner ends the routine.

#include <coroutine>
#include <exception>
#include <utility>

namespace nextstop {

class Routine {
public:
    struct promise_type {
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended at first so that StartCoroutine runs it, inside the owner's context.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitClock { Scaled, Unscaled, NextFrame };

// Registers the running routine to be resumed; defined with the scheduler.
void suspendRunningRoutine(WaitClock clock, double seconds);

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { suspendRunningRoutine(WaitClock::Scaled, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { suspendRunningRoutine(WaitClock::Unscaled, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { suspendRunningRoutine(WaitClock::NextFrame, 0); }
    void await_resume() const noexcept {}
};

}  // namespace nextstop
