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
}  // namespace Threads
