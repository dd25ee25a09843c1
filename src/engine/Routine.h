#pragma once
// Timed routines: C++20 coroutines that wait and resume, owned by a component.
//
//   Routine BallCycle() {
//       co_await WaitSeconds(2.0f);
//       while (paused) co_await NextFrame();
//       co_await OtherRoutine();          // runs another routine to its end, then goes on
//   }
//   StartRoutine(BallCycle());
//
// A started routine runs at once up to its first wait. Waits are checked once per drawn frame,
// after every Update. Stopping a routine (StopAllRoutines, the object deactivated or destroyed)
// destroys its frames, so locals are cleaned up and it never resumes. A routine that stops
// itself (or its own component) runs on to its next wait and is destroyed there.
//
// Exact timing, with frames numbered by Time::frameCount:
//   WaitSeconds(s) begun during frame N (in Start, Update, a button handler, a routine resumed
//     at frame N's check, or a scene build at the end of frame N) does not count frame N. It adds
//     the (clamped) length of frames N+1, N+2, ... and resumes at the check of the first frame M
//     where that sum >= s - 1e-6. So with 1/60 s frames WaitSeconds(0.5) resumes 30 frames
//     later, with 0.02 s frames WaitSeconds(0.1) 5 frames later. s <= 0 behaves as NextFrame.
//   NextFrame() begun during frame N resumes at frame N+1's check.
//   WaitUntil(f) begun during frame N calls f at the checks of frames N+1, N+2, ... and resumes
//     at the first check where it returns true.
//   NextFixedStep() resumes right after the FixedUpdate calls of the next physics step (inside
//     that step: Time::inFixedStep is true and Time::deltaTime is the step length).
//   co_await sub() runs sub at once up to its first wait; when sub ends, the caller goes on in
//     the same check, without losing a frame.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web build's C++ library has the coroutine types under std::experimental only.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <functional>
#include <memory>

struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        bool finished = false;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.promise().finished; }
    Handle handle() const { return handle_; }

    // Awaiting a routine inside another runs it as a sub-routine.
    bool await_ready() const noexcept { return !handle_ || handle_.promise().finished; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle_;
};

// What a routine is waiting for; the scheduler looks at it once per drawn frame.
struct RoutineWait {
    enum class Kind { NONE, SECONDS, FRAME, UNTIL, FIXED };
    Kind kind = Kind::NONE;
    double elapsed = 0;      // seconds counted so far (SECONDS)
    double seconds = 0;      // seconds to wait (SECONDS)
    long frame = 0;          // frame the wait began (physics step for FIXED)
    std::function<bool()> until;
};

// The bookkeeping of one started routine.
struct RoutineState {
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost frame, resumed next
    RoutineWait wait;
    bool stopped = false;
    bool running = false;          // being resumed right now (stopping is then deferred)
    int id = 0;
    static RoutineState*& Current();  // the routine being resumed right now
};

// Wait this many game seconds (0 or less: until the next frame).
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait until the next drawn frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait until the condition is true (checked once per drawn frame, first on the next frame).
// Careful with g++ 12: a lambda that captures a std::shared_ptr, written as a temporary inside the
// co_await expression, can be destroyed too early by that compiler. Keep the condition in a named
// local (auto cond = [req] {...}; co_await WaitUntil(cond);) or loop on NextFrame instead.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait until the next physics step has run its FixedUpdate calls.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

namespace RoutineScheduler {
// Makes the bookkeeping for a routine without running it.
std::unique_ptr<RoutineState> Make(Routine r, int id);
// Runs a made routine up to its first wait; false when it finished (or was stopped) at once.
bool Begin(RoutineState& s);
// Make + Begin. Returns the state (null if it finished at once).
std::unique_ptr<RoutineState> Start(Routine r, int id);
// Advances one routine by one drawn frame of length dt; returns false when it has finished
// or was stopped.
bool Tick(RoutineState& s, double dt, long frame);
// After physics step number `step`: resumes a routine waiting in NextFixedStep.
bool TickFixed(RoutineState& s, long step);
// True when the routine can never resume again (finished or stopped).
bool Over(const RoutineState& s);
}  // namespace RoutineScheduler
