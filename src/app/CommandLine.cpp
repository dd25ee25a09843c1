/*
 * Turns the program's arguments into a filled CommandLine or a one-line error text, and supplies
 * the help text and the folder paths that go with it. Parse walks the arguments once from left to
 * right, stops at the first bad one, and checks numbers, challenge codes and dates on the spot, so
 * a true result means each given value passed its check. The folder functions keep no state; an
 * empty string from them means there is no folder.
 */
#include "app/CommandLine.h"

#include "modes/ChallengeCode.h"
#include "modes/DailyChallenge.h"

#include <SDL.h>

#include <charconv>
#include <set>

namespace {
// Succeeds only if the whole text is one number within lo and hi: "60x" fails because p stops
// before e, and a number too big for long long fails through ec. One leading plus is skipped by
// hand because from_chars does not take it. v may be changed even on failure, so use it only after
// true.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& v) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    return b != e && ec == std::errc() && p == e && v >= lo && v <= hi;
}
}  // namespace

// Resets out first, so nothing from an earlier call survives. On failure out keeps the options
// read so far, and error is written only then.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    out = CommandLine{};
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Handled before the duplicate check, so help may be repeated. Parsing goes on, and a bad
        // argument after it still fails the call.
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        if (!seen.insert(a).second && a.rfind("--", 0) == 0) {
            error = "option " + a + " given twice";
            return false;
        }
        if (a == "--headless") {
            out.headless = true;
            continue;
        }
        // Each name here needs its own branch below; without one its value would be accepted and
        // dropped.
        static const std::set<std::string> valued{"--data-dir", "--seed", "--fps", "--script", "--start-scene",
                                                    "--challenge", "--today"};
        if (!valued.count(a)) {
            error = a.rfind("-", 0) == 0 ? "unknown option " + a : "unexpected argument " + a;
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "option " + a + " needs a value";
            return false;
        }
        // Steps over the value so that the loop doesn't read it as an option: with "--seed 7 --fps
        // 30", i goes from 0 to 1, and the next round starts at 2.
        const std::string& v = args[++i];
        long long n = 0;
        if (a == "--data-dir") {
            out.dataDir = v;
        } else if (a == "--seed") {
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                error = "--seed takes a whole number from 0 to 4294967295, not " + v;
                return false;
            }
            out.seed = static_cast<unsigned>(n);
        } else if (a == "--fps") {
            if (!ParseInt(v, kMinFps, kMaxFps, n)) {
                error = "--fps takes a whole number from " + std::to_string(kMinFps) + " to " +
                        std::to_string(kMaxFps) + ", not " + v;
                return false;
            }
            out.fps = static_cast<int>(n);
        } else if (a == "--script") {
            out.scriptPath = v;
        } else if (a == "--start-scene") {
            out.startScene = v;
        } else if (a == "--challenge") {
            // Decoded only to reject a bad code early; the text itself is what gets stored.
            const ChallengeCode::Decoded d = ChallengeCode::Decode(v);
            if (!d.ok()) {
                error = "--challenge " + v + ": " + d.message;
                return false;
            }
            out.challengeCode = v;
        } else if (a == "--today") {
            out.today = DailyChallenge::ParseDate(v);
            if (!out.today) {
                error = "--today takes a date as YYYY-MM-DD, not " + v;
                return false;
            }
        }
    }
    return true;
}

// The fps limits are written out in this text, while Parse uses kMinFps and kMaxFps, so change
// them together.
std::string CommandLine::Usage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--data-dir DIR] [--seed N] [--fps N] [--script FILE] [--start-scene NAME]\n"
           "       [--challenge CODE] [--today YYYY-MM-DD]\n"
           "  --headless          no window and no sound; frames are drawn off screen (screenshots work)\n"
           "  --data-dir DIR      where preferences and saves live (default: the per-user folder)\n"
           "  --seed N            seed the random stream (0 to 4294967295) for a repeatable run\n"
           "  --fps N             frames per second of the real-time loop (1 to 1000, default 60)\n"
           "  --script FILE       play scripted input in frames of exactly 1/60 s; one command a line:\n"
           "                        at T tap X Y | at T swipe X1 Y1 X2 Y2 DURATION | at T key back\n"
           "                        at T background | at T press NAME | at T screenshot PATH | at T quit\n"
           "  --start-scene NAME  start at this scene (name or build index) instead of the first\n"
           "  --challenge CODE    play a friend's challenge code (the same balls in the same order) at once\n"
           "  --today YYYY-MM-DD  the date the daily challenge takes as today (tests and demos)\n"
           "  --help              show this text\n"
           "or: " + program + " sim --help  (the autoplay bot, see there)\n";
}

std::string CommandLine::DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    return "/save";  // the page keeps this folder in the browser's storage (web/crease-page.js)
#endif
    char* pref = SDL_GetPrefPath("Crease", "Crease");
    if (!pref) return "";
    // Copied so that SDL's buffer can be freed; trailing slashes then go, since ArtCacheFolder
    // adds its own, but a lone "/" stays.
    std::string dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string CommandLine::ArtCacheFolder(const std::string& dataDir) {
#ifdef __EMSCRIPTEN__
    return "";  // pictures are drawn anew in a browser: see docs/web.md
#endif
    // An empty dataDir stays empty, as appending to it would give "/art-cache" at the file
    // system's root.
    return dataDir.empty() ? std::string() : dataDir + "/art-cache";
}
