#pragma once
// A script of player actions for tests and demos, one command a line:
//   at T tap X Y
//   at T swipe X1 Y1 X2 Y2 DURATION
//   at T key back
//   at T background          (the player switches away: the app loses focus, as when sent
//                             to the background; the game is told as it would be by the phone)
//   at T press NAME
//   at T screenshot PATH
//   at T greyshot PATH       (the same in shades of grey: what is told by colour alone is
//                             lost in it, so it shows whether every cue still reads)
//   at T quit
// T is in game seconds, X and Y in canvas units (origin at the centre, y up), DURATION in
// seconds; nothing may end after MAX_SECONDS. Blank lines and '#' comments are allowed.
// Commands run in time order; commands with the same time keep the order of the file. A
// script file holds at most MAX_BYTES.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Math.h"

struct ScriptCommand {
    enum class Kind { TAP, SWIPE, KEY_BACK, BACKGROUND, PRESS, SCREENSHOT, QUIT };
    Kind kind = Kind::QUIT;
    double time = 0;
    Vector2 from;          // tap position, swipe start
    Vector2 to;            // swipe end
    double duration = 0;   // swipe length in seconds
    std::string argument;  // press: object name; screenshot: path
    bool grey = false;     // a screenshot in shades of grey
    int line = 0;          // where it stands in the file
};

class Script {
public:
    static constexpr double MAX_SECONDS = 24 * 3600;
    static constexpr size_t MAX_BYTES = 1024 * 1024;

    std::string fileName;
    std::vector<ScriptCommand> commands;  // sorted by time, stable

    // Parses a whole script. On failure returns false and `error` holds one line per
    // malformed line: "<fileName>:<line>: <what is wrong>".
    static bool Parse(const std::string& text, const std::string& fileName, Script& out, std::string& error);
    // Reads and parses a script file (a pipe too). False with one line in `error` when it
    // cannot be read whole (missing, a folder, larger than MAX_BYTES, a read error).
    static bool Load(const std::string& path, Script& out, std::string& error);

    // When the last command is over (a swipe ends after its duration); 0 for an empty script.
    double EndTime() const;
    bool HasQuit() const;
};
