#pragma once
// The drawing thread behind the frame loop: pictures wanted soon, but not in the frame being
// drawn. One thread, started when first needed, that gives way to the frame loop whenever both
// want a core (Threads::WorkBehind). Two kinds of work, the sooner always first:
//   SOON   the frame of an animation after the one just shown (FigureAnimation)
//   LATER  the pictures a scene put off until its first frames are up (ArtCache::PutOff)
// A job whose pictures have gone meanwhile finds so itself and returns. Without threads (the
// browser) nothing runs by itself: the frame loop calls Step between frames.
#include <cstddef>
#include <functional>

namespace DrawingBehind {
enum class When { SOON, LATER };

void Queue(When when, std::function<void()> job);
// Without threads: runs queued jobs on the caller's thread until `seconds` have gone, and
// returns how many are left (with threads: none, the thread runs them).
size_t Step(double seconds);
// Until nothing is queued or at work (without threads: runs every queued job now). Tests,
// benchmarks.
void WaitIdle();
// Drops every queued job, waits for the one at work and takes no more: the end of the program,
// so that nothing is drawn under a font or a mutex being torn down.
void Stop();
}  // namespace DrawingBehind
