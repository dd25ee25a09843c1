#pragma once
// The tournament points table: eight rows, the league table from first to last.
#include <vector>

#include "engine/Component.h"
#include "modes/TeamData.h"

class TeamStandingRow;

class TournamentStandingPanel : public Component {
public:
    // Set in the scene: the rows from top to bottom.
    std::vector<TeamStandingRow*> pointRow;

    // Fills the table of the tournament of forTeam (the open one).
    void SetPointTable(TeamData::TEAM_IDS forTeam);
};
