// A script file of player actions, as `crease --script FILE` reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Script script;
    std::string error;
    const bool ok = Script::Parse(text, "fuzz.script", script, error);
    if (ok != error.empty()) __builtin_trap();          // an error text exactly when it fails
    if (!ok && !script.commands.empty()) __builtin_trap();  // a failed script runs nothing
    script.EndTime();
    script.HasQuit();
    return 0;
}
