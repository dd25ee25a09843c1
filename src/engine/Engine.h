#pragma once
// The frame loop. Each frame:
//   1. the frame time is clamped (at most Time::maximumDeltaTime)
//   2. components added since the last frame get Start
//   3. as many FixedUpdate steps of Time::fixedDeltaTime as the accumulated time allows
//   4. input for this frame, press routing to buttons and drag areas
//   5. Update on every active component
//   6. web transfers polled, background scene load advanced, timed routines resumed
//   7. drawing
//   8. end of frame: destruction, scene switch
// Steps 3, 5 and 6 call only the components that need it (a class with an Update / FixedUpdate,
// a component holding routines), from lists kept between frames; objects with nothing to call
// (hidden pictures, switched-off pages) cost a frame nothing. See Component::Need.
#include <memory>
#include <string>

#include "engine/Renderer.h"

struct EngineConfig {
    Renderer::Kind renderer = Renderer::Kind::NONE;
    bool sound = false;           // mixer backend; otherwise the silent one
    std::string dataDir;          // preferences and saves; empty: keep what is open
    unsigned seed = 0;
    bool seeded = false;
    int fps = 60;
    bool logToFile = false;       // also append the log to <data dir>/crease.log
};

class Engine {
public:
    static void Init(const EngineConfig& config);
    static void Shutdown();
    static bool IsRunning();
    // One frame of dt seconds (tests and scripts step exact frames).
    static void Step(float dt);
    // Real-time loop for the window until quit; sleeps between frames.
    static void Run();
    // One frame of Run: the window's events, then Step(dt). False once the game is to quit.
    static bool Frame(double dt);
    static Renderer* renderer();
    static const EngineConfig& config();
    static int fixedStepsLastFrame();
};
