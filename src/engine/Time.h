#pragma once
// Game time, advanced by the frame loop. Inside a fixed step, deltaTime is the step length.
struct Time {
    static inline float deltaTime = 0;             // length of the current frame (or fixed step), seconds
    static inline float fixedDeltaTime = 0.02f;    // length of one physics step
    static inline double time = 0;                 // game seconds since start, at the current frame
    static inline double fixedTime = 0;            // game seconds of physics steps run so far
    static inline float frameDeltaTime = 0;        // length of the last drawn frame, even inside a fixed step
    static inline long frameCount = 0;             // drawn frames so far
    static inline long fixedStepCount = 0;         // physics steps begun so far (inside one: its number)
    static inline float maximumDeltaTime = 1.f / 3.f;  // a longer frame is clamped to this
    static inline bool inFixedStep = false;
};
