#pragma once
// The match scene (build index 4, "Match"): the field ground with every figure on it, the
// ball, the batting controls, the HUD, the next-ball panel, the pause menu and the match
// intro that covers it all until the player taps it.
//
// Loading it draws its pictures first (the preparation jobs, one set per job, so a background
// load shows progress); the pictures are cached, so a second match builds at once.
#include <functional>
#include <vector>

#include "engine/SceneManager.h"

class MatchScene {
public:
    static constexpr int BUILD_INDEX = 4;
    static constexpr const char* NAME = "Match";

    static SceneDefinition Definition();
    // Draws (or finds cached) every picture the match needs, one job per picture set.
    static std::vector<std::function<void()>> PrepareJobs();
    // Makes the scene's objects.
    static void Build();

    // A match needs a challenge. Started without one (straight into the match scene, as the
    // development shortcut and the tests do), it plays a quick challenge between the default
    // teams, generated as the quick-challenge screen would. Also registers the team logos
    // the footer and the intro show, where no team picker has registered them yet.
    static void EnsureChallenge();
};
