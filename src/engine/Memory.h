#pragma once
// How the game's memory is handed out and back by the C library. Both calls do nothing where
// the C library has no such controls (only glibc has them; a phone's C library keeps its
// memory in check by itself).
namespace Memory {
// Once at start-up, before any thread is started. glibc gives every thread that allocates a
// pool of its own (up to eight per core), and each keeps what was freed in it: the picture
// drawing threads alone would hold megabytes each. Two pools are plenty for a game whose
// threads only draw pictures while a scene loads. And every picture-sized block (a quarter of
// a megabyte and up) is mapped on its own, so it goes back to the system the moment it is
// freed: left to itself glibc raises that size to the largest block freed so far, after which
// the scratch pictures of a scene's drawing stay with the process.
void LimitAllocatorPools();
// Hands the pages of whatever is free back to the system (after big pictures were let go).
void GiveBackFreedPages();
// Whether the two calls above reach the C library (glibc) rather than doing nothing.
bool AllocatorControlled();
}  // namespace Memory
