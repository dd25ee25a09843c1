#pragma once
// One team picker of the quick-challenge page (one for the national sides, one for the
// league): a row of logos for the player's side and one for the opponent's. The first logo of
// each list starts selected; a pick draws a new challenge on the page. A team cannot play
// itself, so the team picked on the other side cannot be picked.
//
// Made from the scene: the icons are collected, their logos registered with the team registry
// and the panel hidden when it is created; the page shows the panel of its chosen tab.
#include <vector>

#include "engine/Component.h"
#include "modes/TeamData.h"

class GameObject;
class LogoIconSelection;

class QC_SelectionTeams : public Component {
public:
    // Set in the scene: their children carry the logo icons, in list order.
    GameObject* userList = nullptr;
    GameObject* oppList = nullptr;

    std::vector<LogoIconSelection*> UserTeamList;
    std::vector<LogoIconSelection*> OppTeamList;
    int UserTeamIndex = 0;
    int OppTeamIndex = 0;
    TeamData::TEAM_IDS SelectedUser = TeamData::NONE;
    TeamData::TEAM_IDS SelectedOpp = TeamData::NONE;

    LogoIconSelection* GetUserSelection() const;
    LogoIconSelection* GetOppSelection() const;
    // The icons' button handlers; id is the icon's place in its list.
    void OnUserTeamSelect(int id);
    void OnOppTeamSelect(int id);

    // What happens when the panel is created. It runs once: the page calls it before it first
    // reads the panel, which may be before the panel's own object has ever been active.
    void SetUp();

    void Awake() override;

private:
    void Select(std::vector<LogoIconSelection*>& list, int& index, TeamData::TEAM_IDS& team, int id,
                TeamData::TEAM_IDS otherSide);
    bool isSetUp = false;
};
