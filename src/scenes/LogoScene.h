#pragma once
// The logo scene (build index 1, "Logo"): the logo over the stadium while the previous
// version's saved data is carried over; when the logo hides a spinner shows while the menu
// loads. The migration's debug text stands small at the foot of the screen.
#include <functional>
#include <vector>

#include "engine/SceneManager.h"

class LogoScene {
public:
    static constexpr int BUILD_INDEX = 1;
    static constexpr const char* NAME = "Logo";
    // Seconds: the logo shows 1.8 s, the menu starts loading 0.6 s after it hides.
    static constexpr float SPLASH_TIME = 1.2f;

    static SceneDefinition Definition();
    static std::vector<std::function<void()>> PrepareJobs();
    static void Build();
};
