/*
 * Runs coroutine routines by remembering, for each started one, the innermost suspended frame and
 * what it waits for. An awaiter's await_suspend records both through Suspend in the state that
 * Current() points to; Tick or TickFixed later tests that wait and, once it is met, continues the
 * leaf through Resume. Current() is set only during Resume, so a wait made outside it is logged
 * and nothing is scheduled.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

RoutineState*& RoutineState::Current() {
    static RoutineState* current = nullptr;
    return current;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Destroying a suspended frame also destroys its locals and a sub-routine held in it, so
    // dropping the root frees the chain below it.
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    p.finished = true;
    if (p.continuation) return p.continuation;  // the awaiting routine goes on at once
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The game does not use exceptions; one escaping a routine ends that routine only.
    try {
        // After the catch the coroutine still reaches its final suspend, so an awaiting routine
        // goes on as if this one had returned.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(Debug::Str("Routine ended by an exception: ", e.what()));
    } catch (...) {
        Debug::LogError("Routine ended by an exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    if (RoutineState* s = RoutineState::Current()) s->leaf = handle_;
    return handle_;  // start the sub-routine right away
}

namespace {
void Suspend(std::coroutine_handle<> h, RoutineWait w) {
    RoutineState* s = RoutineState::Current();
    if (!s) {
        Debug::LogError("A routine waited outside of StartRoutine; it will never resume");
        return;
    }
    s->leaf = h;
    s->wait = std::move(w);
}

void Resume(RoutineState& s) {
    RoutineState*& current = RoutineState::Current();
    // A routine may start another while it runs, so the outer one is put back afterwards.
    RoutineState* previous = current;
    current = &s;
    s.running = true;
    // Cleared before resuming: Suspend writes the next wait during resume(), and clearing later
    // would lose it.
    s.wait = RoutineWait{};
    std::coroutine_handle<> leaf = s.leaf;
    leaf.resume();
    s.running = false;
    current = previous;
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const noexcept {
    RoutineWait w;
    if (seconds > 0) {
        w.kind = RoutineWait::Kind::SECONDS;
        w.seconds = seconds;
    } else {
        w.kind = RoutineWait::Kind::FRAME;
    }
    w.frame = Time::frameCount;
    Suspend(h, std::move(w));
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const noexcept {
    RoutineWait w;
    w.kind = RoutineWait::Kind::FRAME;
    w.frame = Time::frameCount;
    Suspend(h, std::move(w));
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const noexcept {
    RoutineWait w;
    w.kind = RoutineWait::Kind::UNTIL;
    w.frame = Time::frameCount;
    w.until = condition;
    Suspend(h, std::move(w));
}

void NextFixedStep::await_suspend(std::coroutine_handle<> h) const noexcept {
    RoutineWait w;
    w.kind = RoutineWait::Kind::FIXED;
    // Counts physics steps, not drawn frames, because TickFixed compares it with the step number.
    w.frame = Time::fixedStepCount;
    Suspend(h, std::move(w));
}

namespace RoutineScheduler {

bool Over(const RoutineState& s) { return s.stopped || s.root.done(); }

std::unique_ptr<RoutineState> Make(Routine r, int id) {
    if (!r.valid() || r.done()) return nullptr;
    auto s = std::make_unique<RoutineState>();
    s->leaf = r.handle();
    s->root = std::move(r);
    s->id = id;
    return s;
}

bool Begin(RoutineState& s) {
    if (Over(s)) return false;
    Resume(s);
    return !Over(s);
}

std::unique_ptr<RoutineState> Start(Routine r, int id) {
    auto s = Make(std::move(r), id);
    if (!s || !Begin(*s)) return nullptr;
    return s;
}

bool Tick(RoutineState& s, double dt, long frame) {
    // A call made from inside the routine's own resume must not re-enter it.
    if (Over(s) || s.running) return !Over(s);
    RoutineWait& w = s.wait;
    switch (w.kind) {
        case RoutineWait::Kind::SECONDS:
            if (frame <= w.frame) return true;
            w.elapsed += dt;
            // A 0.05 s wait begun in frame 10 with 0.02 s frames counts 0.02, 0.04, 0.06 and
            // resumes in frame 13; the margin absorbs rounding in the sum.
            if (w.elapsed < w.seconds - 1e-6) return true;
            break;
        case RoutineWait::Kind::FRAME:
            if (frame <= w.frame) return true;
            break;
        case RoutineWait::Kind::UNTIL:
            if (frame <= w.frame) return true;
            if (w.until && !w.until()) return true;
            break;
        case RoutineWait::Kind::FIXED:
            return true;
        // A routine made but not yet begun has this kind, so its first Tick starts it.
        case RoutineWait::Kind::NONE:
            break;
    }
    Resume(s);
    return !Over(s);
}

bool TickFixed(RoutineState& s, long step) {
    if (Over(s) || s.running) return !Over(s);
    if (s.wait.kind != RoutineWait::Kind::FIXED || step <= s.wait.frame) return true;
    Resume(s);
    return !Over(s);
}

}  // namespace RoutineScheduler
