#pragma once
// One line of the tournament points table: team, played, won, lost, points and the run-rate
// figure (cut, not rounded, to two decimals).
#include <string>

#include "engine/Component.h"
#include "modes/TeamData.h"

class GameObject;
class Text;

class TeamStandingRow : public Component {
public:
    // Set in the scene.
    Text* TeamName = nullptr;
    Text* MatchPlayed = nullptr;
    Text* MatchWon = nullptr;
    Text* MatchLost = nullptr;
    Text* TotalPoint = nullptr;
    Text* RunRate = nullptr;
    GameObject* UserHighlight = nullptr;  // shown on the player's own team's row

    // Marks (or unmarks) this row as the player's team.
    void MarkUserTeam(bool isUser);

    TeamData::TEAM_IDS team_id = TeamData::NONE;
    TeamData::TEAM_IDS TEAM_IDS() const { return team_id; }

    // team is a full team name.
    void SetData(const std::string& team, int played, int won, int lost, int point, float rr);

    // The run-rate figure as shown: cut toward zero to two decimals, in its shortest form
    // ("0.45", "-0.1", "0").
    static std::string RunRateText(float rr);
};
