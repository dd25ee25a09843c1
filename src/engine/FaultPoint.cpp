/*
 * Hands the name of a reached point to one replaceable, program-wide callback.
 */
#include "engine/FaultPoint.h"

namespace {
std::function<void(const char*)>& Hook() {
    static std::function<void(const char*)> hook;
    return hook;
}
}  // namespace

void FaultPoint::Reach(const char* where) {
    // With no hook set, the default, nothing happens.
    if (Hook()) Hook()(where);
}

void FaultPoint::SetForTests(std::function<void(const char* where)> onReach) { Hook() = std::move(onReach); }
