#pragma once
// The native cross-promotion plug-in's entry. On a phone it would hand the current activity to
// the plug-in; this desktop build has no plug-in, so the call is logged and counted.
#include <string>

class NativePlugin {
public:
    // The plug-in's one static entry.
    static void Call(const std::string& activity);
    // The activity the app runs in, as the plug-in is given it.
    static std::string CurrentActivity();
    static int CallCount();
    static void ResetForTests();
};
