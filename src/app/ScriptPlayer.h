#pragma once
// Plays a Script against the running engine in exact frames of 1/60 s, so a run is repeatable.
// Pointer input is fed before the frame it belongs to; screenshots and quit happen after the
// frame of their time has been drawn. Without a quit command the run ends one second after
// the last command.
#include <cstddef>
#include <string>
#include <vector>

#include "app/Script.h"

class Button;

class ScriptPlayer {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit ScriptPlayer(Script script);

    // Runs to the end (quit, end of script, or the game quitting). With `realTime` frames are
    // paced to the wall clock (a window), otherwise run as fast as possible.
    void Run(bool realTime);
    // One frame; false once the script is over.
    bool Frame();

    // Some command could not be carried out (logged with its line).
    bool failed() const { return failed_; }
    long frame() const { return frame_; }

    // The first active, interactable button on an object with this name, in the loaded scenes.
    static Button* FindButton(const std::string& name);
    // Writes a screenshot only as a regular file, making its folder if needed.
    // grey: the picture in shades of grey (its luminance), as a player who sees no colour would.
    static bool TakeScreenshot(const std::string& path, std::string& error, bool grey = false);

private:
    struct Swipe {
        const ScriptCommand* cmd;
        long startFrame;
    };
    void Fail(const ScriptCommand& c, const std::string& what);
    void BeforeFrame();
    void AfterFrame(double now);
    static long DueFrame(double t);

    Script script_;
    size_t nextPre_ = 0, nextPost_ = 0;
    long frame_ = 0;
    long endFrame_ = 0;
    bool quit_ = false;
    bool failed_ = false;
    std::vector<Vector2> pendingUps_;  // taps released on the next frame
    std::vector<Swipe> swipes_;
};
