#pragma once
// Whether this build may start threads of its own. The game in a browser runs from any plain
// static host, so it has no shared memory between threads (that needs cross-origin isolation
// headers): there the pictures are drawn and decoded on the frame thread, in steps between frames.
namespace Threads {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kAvailable = false;
#else
inline constexpr bool kAvailable = true;
#endif

// Marks the calling thread as one that works behind the frame loop (drawing what is shown
// later): it yields the processor to the game's other threads when both want it, and work it
// could spread over more threads stays on it (Behind()).
void WorkBehind();
bool Behind();
}  // namespace Threads
