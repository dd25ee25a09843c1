#pragma once
// The first scene (build index 0, "Splash"): the game's emblem on the stadium backdrop with a
// progress bar that steps three times and then loads the logo scene.
#include <functional>
#include <vector>

#include "engine/SceneManager.h"

class SplashScene {
public:
    static constexpr int BUILD_INDEX = 0;
    static constexpr const char* NAME = "Splash";

    static SceneDefinition Definition();
    // Draws (or finds cached) the pictures the screen needs.
    static std::vector<std::function<void()>> PrepareJobs();
    static void Build();
};
