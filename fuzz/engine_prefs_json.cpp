// The preferences file as found on disk at start-up: the store opened on a folder holding the
// input as prefs.json, read back, changed and saved again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetQuiet(true);
    g_dir = (fs::temp_directory_path() / ("crease-fuzz-prefs-" + std::to_string(getpid()))).string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(g_dir, ec);
    fs::create_directories(g_dir, ec);
    {
        std::ofstream out(g_dir + "/prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(g_dir);
    // Everything that was read is still there after a save and a fresh open.
    const size_t keys = PlayerPrefs::Ints().size() + PlayerPrefs::Floats().size() + PlayerPrefs::Strings().size();
    const bool hadKey = PlayerPrefs::HasKey("fuzz.touched");
    PlayerPrefs::SetInt("fuzz.touched", 1);
    PlayerPrefs::Save();
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(g_dir);
    const size_t again = PlayerPrefs::Ints().size() + PlayerPrefs::Floats().size() + PlayerPrefs::Strings().size();
    if (again != keys + (hadKey ? 0 : 1) || PlayerPrefs::GetInt("fuzz.touched") != 1) __builtin_trap();
    PlayerPrefs::ResetForTests();
    Debug::ClearCapture();
    return 0;
}
