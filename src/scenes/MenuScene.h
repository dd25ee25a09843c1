#pragma once
// The menu scene (build index 2, "Menu"): the stadium backdrop under the home page, the
// quick-challenge page with its two tabs of team pickers, the result page of the match just
// played, and the pop-ups over them (information, exit, power-up inventory, the rewarded-video
// offer and its prize, the retry offer, the loading overlay shown as a match starts).
#include <functional>
#include <vector>

#include "engine/SceneManager.h"
#include "modes/TeamData.h"

class MenuScene {
public:
    static constexpr int BUILD_INDEX = 2;
    static constexpr const char* NAME = "Menu";
    static constexpr const char* VERSION_TEXT = "Version 1.0";

    // The quick-challenge pickers: the player's side and the opponent's, in icon order. The
    // first team of the two lists differs, since the first icons start selected.
    static const std::vector<TeamData::TEAM_IDS>& NationalUserTeams();
    static const std::vector<TeamData::TEAM_IDS>& NationalOppTeams();
    static const std::vector<TeamData::TEAM_IDS>& LeagueUserTeams();
    static const std::vector<TeamData::TEAM_IDS>& LeagueOppTeams();

    static SceneDefinition Definition();
    static std::vector<std::function<void()>> PrepareJobs();
    static void Build();
    // Points the menu pages' links (modes/MenuLinks.h) at the loaded menu's controller.
    static void WireMenuLinks();
};
