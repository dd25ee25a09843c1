// The C library's allocation controls: on glibc they must reach it (a check for glibc made
// before any C library header is seen quietly compiles them to nothing).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Memory.h"

TEST(MemoryTest, TheAllocatorControlsReachGlibc) {
#if defined(__GLIBC__)
    EXPECT_TRUE(Memory::AllocatorControlled());
#else
    EXPECT_FALSE(Memory::AllocatorControlled());
#endif
    Memory::GiveBackFreedPages();  // harmless at any time
}
