#include "engine/Threads.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Threads {
namespace {
thread_local bool tBehind = false;
}  // namespace

void WorkBehind() {
    tBehind = true;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // A thread's own nice value: the frame loop's threads come first whenever both want a core.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

bool Behind() { return tBehind; }
}  // namespace Threads
