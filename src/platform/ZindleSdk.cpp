/*
 * Keeps one process-wide flag, set once with a log line and cleared for tests.
 */
#include "platform/ZindleSdk.h"

#include "engine/Log.h"

void ZindleSdk::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Debug::Log("Zindle: initialised");
}

bool ZindleSdk::IsInitialized() { return initialized_; }

void ZindleSdk::ResetForTests() { initialized_ = false; }
