/*
 * Keeps two job queues in one process-wide object, whose single mutex guards the queues and both
 * flags. With threads, the first accepted job starts a worker that sleeps until work arrives;
 * without them, jobs wait until the caller runs them through Step or WaitIdle. Jobs run with the
 * mutex released, so a job may itself queue more.
 */
#include "art/DrawingBehind.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Threads.h"

namespace DrawingBehind {
namespace {
class Queues {
public:
    static Queues& Get() {
        static auto* q = new Queues();  // never freed: the thread may be at work while the program exits
        return *q;
    }

    void Queue(When when, std::function<void()> job) {
        // Calling an empty std::function throws, so one is turned away here rather than failing
        // later on the thread.
        if (!job) return;
        std::lock_guard<std::mutex> lock(mu_);
        if (stopped_) return;
        (when == When::SOON ? soon_ : later_).push_back(std::move(job));
        if (!Threads::kAvailable) return;  // run by Step, between frames
        if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
        cv_.notify_one();
    }

    size_t Step(double seconds) {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        std::unique_lock<std::mutex> lock(mu_);
        if (Threads::kAvailable) return 0;
        // The time is checked only between jobs, so a long one can overrun; with seconds at 0
        // nothing runs.
        while (!Empty() && Clock::now() < until) {
            std::function<void()> job = Next();
            lock.unlock();
            job();
            lock.lock();
        }
        return soon_.size() + later_.size();
    }

    void WaitIdle() {
        if (!Threads::kAvailable) {
            Step(1e9);
            return;
        }
        std::unique_lock<std::mutex> lock(mu_);
        idle_.wait(lock, [&] { return Empty() && !busy_; });
    }

    void Stop() {
        std::unique_lock<std::mutex> lock(mu_);
        // Set before the wait, so a job still running cannot refill the queues: Work signals idle_
        // only when they are empty.
        stopped_ = true;
        soon_.clear();
        later_.clear();
        idle_.wait(lock, [&] { return !busy_; });
    }

private:
    bool Empty() const { return soon_.empty() && later_.empty(); }
    std::function<void()> Next() {
        std::deque<std::function<void()>>& from = soon_.empty() ? later_ : soon_;
        std::function<void()> job = std::move(from.front());
        from.pop_front();
        return job;
    }

    void Work() {
        Threads::WorkBehind();
        std::unique_lock<std::mutex> lock(mu_);
        for (;;) {
            cv_.wait(lock, [&] { return !Empty(); });
            std::function<void()> job = Next();
            // Raised under the same lock that took the job; otherwise WaitIdle could see empty
            // queues and return with that job still to run.
            busy_ = true;
            lock.unlock();
            job();
            job = nullptr;  // what it holds goes here, off the lock
            lock.lock();
            busy_ = false;
            if (Empty()) idle_.notify_all();
        }
    }

    std::mutex mu_;
    std::condition_variable cv_, idle_;
    std::deque<std::function<void()>> soon_, later_;
    std::thread thread_;
    bool busy_ = false;
    bool stopped_ = false;
};
}  // namespace

void Queue(When when, std::function<void()> job) { Queues::Get().Queue(when, std::move(job)); }
size_t Step(double seconds) { return Queues::Get().Step(seconds); }
void WaitIdle() { Queues::Get().WaitIdle(); }
void Stop() { Queues::Get().Stop(); }
}  // namespace DrawingBehind
