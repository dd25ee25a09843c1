// crease: the game in a window, or headless for scripts and screenshots.
#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <charconv>
#include <memory>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SceneList.h"
#include "app/SimRunner.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/WebPage.h"
#include "art/ArtCache.h"
#include "art/ArtCatalog.h"
#include "art/DrawingBehind.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "modes/ChallengeCode.h"
#include "modes/ChallengeManager.h"
#include "modes/ChallengeShare.h"
#include "modes/DailyChallenge.h"
#include "platform/Vibration.h"

namespace {

// The exit code of a game turned away because another one uses its data folder.
constexpr int kFolderInUse = 3;

// A scene given by name or by build index; -1 if there is none.
int FindScene(const std::string& nameOrIndex) {
    if (const SceneDefinition* d = SceneManager::Definition(nameOrIndex)) return d->buildIndex;
    int index = -1;
    auto [p, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    if (ec == std::errc() && p == nameOrIndex.data() + nameOrIndex.size() && SceneManager::Definition(index))
        return index;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Memory::LimitAllocatorPools();
    const std::string program = argc > 0 ? argv[0] : "crease";
    // crease --art-sheet DIR: write one labelled contact sheet per sprite set into DIR and stop.
    if (argc == 3 && std::string(argv[1]) == "--art-sheet") {
        ArtCatalog::RegisterAll();
        return ArtCatalog::WriteSheets(argv[2]) ? 0 : 1;
    }
    // crease sim ...: the autoplay bot plays headless and prints what happened.
    if (argc >= 2 && std::string(argv[1]) == "sim")
        return SimRunner::Main(program, std::vector<std::string>(argv + 2, argv + argc));
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options, error)) {
        std::cerr << program << ": " << error << "\n" << CommandLine::Usage(program);
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage(program);
        return 0;
    }

    if (options.today) DailyChallenge::SetToday(options.today);
#ifdef __EMSCRIPTEN__
    // In a browser a shared text links to this page with the challenge's code in the query,
    // and a code in the query opens that challenge (read as strictly as a typed one).
    ChallengeShare::PageAddress = emscripten_run_script_string("location.origin + location.pathname");
    if (options.challengeCode.empty()) {
        const std::string fromLink = emscripten_run_script_string(
            "(new URLSearchParams(location.search).get('challenge') || '').slice(0, 64)");
        const ChallengeCode::Decoded d = ChallengeCode::Decode(fromLink);
        if (!fromLink.empty() && !d.ok()) Debug::LogWarning("The link's challenge code is refused: " + d.message);
        if (d.ok()) options.challengeCode = fromLink;
    }
#endif
    if (!options.challengeCode.empty())
        ChallengeManager::GetInstance()->pendingChallenge = ChallengeCode::Decode(options.challengeCode).challenge;

    RegisterScenes();
    int startScene = 0;
    if (!options.startScene.empty() && (startScene = FindScene(options.startScene)) < 0) {
        std::cerr << program << ": no scene " << options.startScene << "\n" << CommandLine::Usage(program);
        return 2;
    }

    // A broken or unreadable script stops the program before anything runs, like a bad option.
    Script script;
    if (!options.scriptPath.empty() && !Script::Load(options.scriptPath, script, error)) {
        std::cerr << error << "\n";
        return 2;
    }

    if (options.headless) {
        // No display and no sound device needed; what the user set explicitly still wins.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // A headless run that takes no screenshot shows nothing: it draws no picture, and only the
    // pictures' geometry is made (sizes, hit areas and layout are as drawn).
    bool screenshots = false;
    for (const ScriptCommand& c : script.commands) screenshots = screenshots || c.kind == ScriptCommand::Kind::SCREENSHOT;
    const bool showsNothing = options.headless && !screenshots;
    // Otherwise the figures' many frames are each drawn when first shown.
    ArtCache::SetPictures(showsNothing ? ArtCache::Pictures::SKETCHED : ArtCache::Pictures::WHEN_SHOWN);

    EngineConfig config;
    config.renderer = !options.headless ? Renderer::Kind::WINDOW
                      : showsNothing    ? Renderer::Kind::NONE
                                        : Renderer::Kind::OFFSCREEN;
    config.sound = !options.headless;
    config.dataDir = options.dataDir.empty() ? CommandLine::DefaultDataDir() : options.dataDir;
    if (config.dataDir.empty()) {
        std::cerr << program << ": no folder for saves could be found; give one with --data-dir\n";
        return 1;
    }
    // One game per data folder: a second one would write over this one's saves.
    // (Where no lock can be made, nothing can be saved either: the game runs and says so.)
    FolderLock lock;
    const FolderLock::Outcome locked = lock.Take(config.dataDir, error);
    if (locked == FolderLock::Outcome::NOT_LOCKABLE) Debug::LogWarning(error);
    if (locked == FolderLock::Outcome::IN_USE) {
        std::cerr << program << ": " << error << "\n";
        if (!options.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Crease is already running",
                                     "Crease is already open with these saves.\nClose it first.", nullptr);
        return kFolderInUse;
    }
    config.seeded = options.seed.has_value();
    config.seed = options.seed.value_or(0);
    config.fps = options.fps;
    if (options.headless) Application::SetOpenURLEnabled(false);

    // Pictures drawn once are loaded on the next start instead of drawn again.
    ArtCache::SetDiskFolder(CommandLine::ArtCacheFolder(config.dataDir));
    Engine::Init(config);
    if (!options.headless && (!Engine::renderer() || Engine::renderer()->kind() != Renderer::Kind::WINDOW)) {
        Debug::LogError("Cannot open the game window (is there a display?); run with --headless for no window");
        Engine::Shutdown();
        return 1;
    }
    Vibration::UseDevice(!options.headless);
    SceneManager::LoadScene(startScene);

#ifdef __EMSCRIPTEN__
    // In a browser the page calls for each frame from here on.
    WebPage::Run(options.scriptPath.empty() ? nullptr : std::make_unique<ScriptPlayer>(std::move(script)));
    return 0;
#endif
    int code = 0;
    if (!options.scriptPath.empty()) {
        ScriptPlayer player(std::move(script));
        player.Run(!options.headless);
        if (player.failed()) {
            Debug::LogError("The script " + options.scriptPath + " did not run cleanly");
            code = 1;
        }
    } else {
        Engine::Run();
    }
    // A scripted run whose progress did not reach the disk did not run cleanly either.
    if (!options.scriptPath.empty() && (!PlayerPrefs::Save() || PlayerPrefs::FailedSaves() > 0)) {
        Debug::LogError(Debug::Str("Progress could not be saved (", PlayerPrefs::FailedSaves(), " failed saves; last: ",
                                   PlayerPrefs::LastSaveError(), ")"));
        code = 1;
    }
    Vibration::Use(nullptr);  // its device closes while SDL is still up
    // The thread drawing behind the frame loop finishes the picture it is at before the program ends.
    DrawingBehind::Stop();
    Engine::Shutdown();
    return code;
}
