#pragma once
// The match scene (build index 4, "Match"): the field ground with every figure on it, the
// ball, the batting controls, the HUD, the next-ball panel, the pause menu and the match
// intro that covers it all until the player taps it.
//
// Loading it draws its pictures first, on four threads (the preparation jobs: each one waits for
// one more set, so a background load shows progress while the loading screen keeps moving). The
// pictures are cached, so a second match between the same teams builds at once; the menu lets
// go of them (see ArtCatalog::SceneJobs), so the next match draws the figures of its own teams.
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneManager.h"

class MatchScene {
public:
    static constexpr int BUILD_INDEX = 4;
    static constexpr const char* NAME = "Match";

    static SceneDefinition Definition();
    // Draws (or finds cached) every picture the match needs; the last job lets go of the sets
    // only the scenes before used.
    static std::vector<std::function<void()>> PrepareJobs();
    // Makes the scene's objects.
    static void Build();

    // A match needs a challenge. Started without one (straight into the match scene, as the
    // development shortcut and the tests do), it plays a quick challenge between the default
    // teams, generated as the quick-challenge screen would. Also registers the team logos
    // the footer and the intro show, where no team picker has registered them yet.
    static void EnsureChallenge();

    // The lines under the intro's power-up items: before any touch, what each of the three
    // effects does, one a line (the grades' amounts stand beside the rows); after one, what
    // the item last touched is and does.
    static std::string PowerUpLegend();
    static std::string PowerUpInfoText(int pwid);
};
