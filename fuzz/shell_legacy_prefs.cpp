// The previous version's preferences file, carried over as on the first start: the declaration
// taken off, the XML read, every entry written by its type, and the store saved. The seeds are
// files as Android writes them (android_*.xml) and damaged ones.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "shell/LogoSplashController.h"

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetQuiet(true);
    g_dir = (std::filesystem::temp_directory_path() / ("crease-fuzz-legacy-" + std::to_string(getpid()))).string();
    PlayerPrefs::Open(g_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string debug;
    PlayerPrefs::DeleteAll();
    LogoSplashController::RemoveHeader(text);
    LogoSplashController::MigrateText(text, g_dir + "/shared_prefs/Cocos2dxPrefsFile.xml", debug);
    // No entry of the old file ever stands in for the game's own bookkeeping.
    if (PlayerPrefs::HasKey(LogoSplashController::PREF_OLD_PREF_CHECKED)) __builtin_trap();
    // The logo screen shows a bounded part of the file, however large it is.
    if (debug.size() > 16 * 1024) __builtin_trap();
    PlayerPrefs::Save();
    Debug::ClearCapture();
    return 0;
}
