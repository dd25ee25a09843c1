#include "engine/Memory.h"

#include <cstdlib>  // any C library header first: it is what says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Memory {

void LimitAllocatorPools() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void GiveBackFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool AllocatorControlled() {
#if defined(__GLIBC__)
    return true;
#else
    return false;
#endif
}

}  // namespace Memory
