#pragma once
// ArtCatalog: the list of every named sprite set the game draws, for reviewing the art.
//
// Each set is registered as a function that builds (or fetches from ArtCache) its SpriteSet.
// RegisterAll() registers every set of src/art (ground, ball, HUD, UI, logos, power-ups,
// effects) and then calls RegisterFigureSets() for the cricketer figures. WriteSheets(dir)
// writes one PNG contact sheet per set, "<dir>/<name>.png": every frame on a checkerboard with
// its label under it. `crease --art-sheet DIR` calls RegisterAll() and WriteSheets(DIR).
//
// Names are short lowercase words ("field", "ball", "hud", "logos", "batsman", ...). Registering a
// name again replaces the earlier function.
#include <functional>
#include <string>
#include <vector>

#include "art/SpriteSet.h"

// Registers the cricketer figure sets (batsman, bowler, fielders, keeper, umpire, runners,
// stumps) with ArtCatalog::Register. Defined in FigureSets.cpp; RegisterAll() calls it, and
// that call is what links FigureSets.cpp into every program that uses the catalog.
void RegisterFigureSets();

class ArtCatalog {
public:
    using Maker = std::function<SpriteSet()>;

    static void Register(const std::string& name, Maker make);
    // Registers every set of the game (idempotent).
    static void RegisterAll();
    // Registered names, sorted.
    static std::vector<std::string> Names();
    static bool Has(const std::string& name);
    // Builds one set; an unknown name gives an empty set and a log line.
    static SpriteSet Build(const std::string& name);

    // Builds the named sets (all registered ones if names is empty) on up to maxThreads threads,
    // so that a loading screen can have every picture of the next scene ready before it is
    // built. The makers of the game's sets keep their results in ArtCache, so the scene's own
    // Get() calls then find them there. Each set draws on its own surfaces; ArtCache is locked.
    // Returns the number of sets built that came out non-empty.
    static int Prepare(const std::vector<std::string>& names = {}, int maxThreads = 4);

    // The preparation jobs of a scene (see SceneManager) whose pictures the `makers` draw or
    // fetch from the caches (each one a call like [] { HudArt::Get(); }; put the slowest first):
    //   - the first job starts a round of ArtCache use and starts the makers on up to maxThreads
    //     threads, and returns at once;
    //   - job k (k = 1 .. makers.size()) waits until k of the makers have finished, so a loading
    //     screen's progress follows the drawing while its frames keep coming;
    //   - the last job drops from ArtCache every set that no maker asked for (what only the
    //     scenes before used).
    // Run one after the other at once (a scene loaded directly) they take as long as the slowest
    // share of the drawing. If the jobs are dropped half way (another load replaced this one),
    // the drawing still finishes and its threads are joined when the last job goes. A maker that
    // throws is logged and counted as finished.
    static std::vector<std::function<void()>> SceneJobs(std::vector<std::function<void()>> makers,
                                                        int maxThreads = 4);

    // Writes "<dir>/<name>.png" for every registered set (creating dir if needed). False, with a
    // log line per failure, if any sheet could not be written or any set came out empty.
    static bool WriteSheets(const std::string& dir);
    // One sheet for one set.
    static bool WriteSheet(const SpriteSet& set, const std::string& path);
};
