#pragma once
// The options of the `crease` program:
//   crease [--headless] [--data-dir DIR] [--seed N] [--fps N] [--script FILE] [--start-scene NAME]
//          [--challenge CODE] [--today YYYY-MM-DD]
// Parsing is strict: an unknown option, a missing or bad value, or an option given twice is
// an error.
#include <optional>
#include <string>
#include <vector>

class CommandLine {
public:
    bool headless = false;
    std::string dataDir;          // empty: the per-user folder SDL suggests
    std::optional<unsigned> seed;
    int fps = 60;
    std::string scriptPath;       // empty: no script
    std::string startScene;       // empty: scene 0; otherwise a scene name or build index
    std::string challengeCode;    // a friend's challenge, played as soon as the menu opens
    std::optional<int> today;     // the date the daily challenge takes as today (days since 1970)
    bool help = false;

    static constexpr int kMinFps = 1, kMaxFps = 1000;

    // False with a one-line message in `error` when the arguments are not valid.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage(const std::string& program);
    // The per-user folder SDL picks for the game's saves (empty if there is none).
    static std::string DefaultDataDir();
    // Where drawn pictures are kept between runs, inside a data folder.
    static std::string ArtCacheFolder(const std::string& dataDir);
};
