#pragma once
// One playoff match on the tournament page: the two teams' logos and names, "Not yet
// decided" on a side until its team is known.
#include "engine/Component.h"
#include "modes/TeamData.h"

class Image;
class Text;

class FinalsRow : public Component {
public:
    static constexpr const char* UNDECIDED_TEXT = "Not yet decided";

    // Set in the scene.
    Image* Team1Logo = nullptr;
    Text* Team1Name = nullptr;
    Image* Team2Logo = nullptr;
    Text* Team2Name = nullptr;

    // Fills each side whose team is known; a side whose team is NONE shows "Not yet decided".
    void SetTeams(TeamData::TEAM_IDS t1, TeamData::TEAM_IDS t2);

    // Both sides undecided, unless the row was filled before it was first shown.
    void Awake() override;

private:
    void SetSide(Image* logo, Text* name, TeamData::TEAM_IDS team);
    bool filled = false;
};
