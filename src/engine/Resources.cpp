#include "engine/Resources.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/FileRead.h"
#include "engine/Log.h"

#ifndef CREASE_ASSETS_DIR
#define CREASE_ASSETS_DIR "assets"
#endif
// The installed assets folder, relative to the folder of the installed program.
#ifndef CREASE_INSTALLED_ASSETS
#define CREASE_INSTALLED_ASSETS "../share/crease"
#endif
// The folder the program is built into: only a program there falls back to the source tree.
#ifndef CREASE_BUILD_DIR
#define CREASE_BUILD_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

struct Folders {
    std::mutex mutex;  // the art threads ask for fonts while the game thread loads sounds
    std::string override;
    std::string found;
    bool looked = false;
    std::string current;
};

Folders& F() {
    static Folders* f = new Folders;  // never destroyed: asked for until the very end
    return *f;
}

// A folder is the assets folder when it holds the font: nothing of the game reads without it.
bool HoldsAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / Resources::FontAsset(false), ec);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

std::string LookUp() {
#if defined(__ANDROID__)
    // Read from the package's assets by SDL's file streams, named relative to it.
    return "";
#else
    std::string base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (!base.empty()) {
        const fs::path here(base);
        for (const fs::path& candidate : {here / CREASE_INSTALLED_ASSETS, here / "assets"}) {
            if (HoldsAssets(candidate)) return candidate.lexically_normal().string();
        }
        // Run from the build tree (the program or a test beside it): the source tree's assets.
        const fs::path build(CREASE_BUILD_DIR);
        if (!build.empty() && (SameFolder(here, build) || SameFolder(here.parent_path(), build)))
            return CREASE_ASSETS_DIR;
        Debug::LogError("No game files (fonts, sounds) beside " + base + " in " + CREASE_INSTALLED_ASSETS +
                        " or assets/; set CREASE_ASSETS to their folder");
        return (here / CREASE_INSTALLED_ASSETS).lexically_normal().string();
    }
    return CREASE_ASSETS_DIR;
#endif
}

}  // namespace

namespace Resources {

void SetAssetsDir(const std::string& dir) {
    std::lock_guard lock(F().mutex);
    F().override = dir;
}

const std::string& AssetsDir() {
    Folders& f = F();
    std::lock_guard lock(f.mutex);
    if (!f.override.empty()) {
        f.current = f.override;
    } else if (const char* env = std::getenv("CREASE_ASSETS"); env && *env) {
        f.current = env;
    } else {
        if (!f.looked) {
            f.found = LookUp();
            f.looked = true;
            Debug::Log("Game files from " + (f.found.empty() ? std::string("the app's package") : f.found));
        }
        f.current = f.found;
    }
    return f.current;
}

bool SafeResourcePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // "C:..."
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string AssetPath(const std::string& path) {
    const std::string dir = AssetsDir();
    return dir.empty() ? path : dir + "/" + path;
}

SDL_RWops* OpenAsset(const std::string& path, std::string* why) {
    if (why) why->clear();
    if (!SafeResourcePath(path)) {
        if (why) *why = "is not a path inside the assets folder";
        return nullptr;
    }
    // Read out of the app's package: SDL's own streams, where nothing but packed files lie.
    if (AssetsDir().empty()) return SDL_RWFromFile(path.c_str(), "rb");
    FileRead::Result result = FileRead::Result::OK;
    std::string reason;
    std::FILE* f = FileRead::OpenRegular(AssetPath(path), result, reason);
    if (!f) {
        if (result == FileRead::Result::MISSING) return nullptr;
        if (why) *why = reason;
        // Said once a file, however many readers ask for it (a font is read by the text and by
        // the art).
        static std::mutex mu;
        static std::set<std::string> told;
        std::lock_guard<std::mutex> lock(mu);
        if (told.insert(path).second)
            Debug::LogError("Assets: " + AssetPath(path) + " " + reason + "; it is not read, the game goes on without it");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) std::fclose(f);
    return rw;
}

bool ReadAsset(const std::string& path, std::vector<uint8_t>& out, std::string* why) {
    SDL_RWops* rw = OpenAsset(path, why);
    if (!rw) return false;
    out.clear();
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) out.reserve(size_t(size));
    uint8_t chunk[16384];
    size_t got = 0;
    while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + got);
    SDL_RWclose(rw);
    return size < 0 || out.size() == size_t(size);
}

std::string FontAsset(bool bold) { return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf"; }

std::string FontPath(bool bold) { return AssetPath(FontAsset(bold)); }

}  // namespace Resources
