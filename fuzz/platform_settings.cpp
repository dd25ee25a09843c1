// The settings file as the owner left it in the data folder: read on first use, its good values
// kept, and never rewritten unless it could be used whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/PlatformSettings.h"

namespace fs = std::filesystem;

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetQuiet(true);
    g_dir = (fs::temp_directory_path() / ("crease-fuzz-settings-" + std::to_string(getpid()))).string();
    fs::create_directories(g_dir);
    Application::SetPersistentDataPath(g_dir);
    PlatformSettings::Register("fuzz.key", "default");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = PlatformSettings::FilePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
    PlatformSettings::Reload();
    const std::string value = PlatformSettings::GetString("fuzz.key");
    PlatformSettings::GetFloat("demo.rewarded.seconds");
    PlatformSettings::Set("fuzz.other", 1.5);
    // A file the game could not use whole is the owner's: it is still there, byte for byte.
    std::ifstream in(path, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), {}};
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object() && after != text) __builtin_trap();
    (void)value;
    Debug::ClearCapture();
    return 0;
}
