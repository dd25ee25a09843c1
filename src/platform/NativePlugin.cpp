/*
 * Keeps one process-wide counter that Call raises and ResetForTests zeroes, and builds the
 * activity name from the application identifier: com.demo.game gives com.demo.game.MainActivity.
 */
#include "platform/NativePlugin.h"

#include "engine/Application.h"
#include "engine/Log.h"

namespace {
int& Calls() {
    static int n = 0;
    return n;
}
}  // namespace

void NativePlugin::Call(const std::string& activity) {
    ++Calls();
    Debug::Log("NativePlugin.Call(" + activity + "): no native cross-promotion plug-in in this build");
}

std::string NativePlugin::CurrentActivity() { return Application::identifier() + ".MainActivity"; }

int NativePlugin::CallCount() { return Calls(); }

void NativePlugin::ResetForTests() { Calls() = 0; }
