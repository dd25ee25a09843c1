#pragma once
// The match-loading scene (build index 3, "MatchLoading"): the two sides of the challenge about
// to be played, what it takes to win, a batting tip, the progress bar and the spinner. Its
// loading screen steps the bar three times and then loads the match (build index 4).
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneManager.h"

class MatchLoadingScene {
public:
    static constexpr int BUILD_INDEX = 3;
    static constexpr const char* NAME = "MatchLoading";

    static SceneDefinition Definition();
    static std::vector<std::function<void()>> PrepareJobs();
    static void Build();

    // The batting tips, shown one after the other on successive loads.
    static const std::vector<std::string>& Tips();
};
