#pragma once
// One tab of the tournament team selection: the logos of the eight teams of one tournament
// (league teams 0..7 or national teams 8..15, icon k showing team k of that tournament). The
// first logo starts selected; a pick refreshes the picked-team summary of the page.
#include <vector>

#include "engine/Component.h"
#include "modes/TeamData.h"

class GameObject;
class LogoIconSelection;

class TournamentTeamSelect : public Component {
public:
    // Set in the scene: its children carry the logo icons, in slot order.
    GameObject* userList = nullptr;

    std::vector<LogoIconSelection*> UserTeamList;
    int UserTeamIndex = 0;
    TeamData::TEAM_IDS SelectedUser = TeamData::NONE;

    // The icons' button handler (id = the icon's place in the list); also used by the page to
    // bring back the team picked last time.
    void OnUserTeamSelect(int id);
    LogoIconSelection* GetUserSelection() const;

    // What happens when the tab is created: the icons are collected and their logos
    // registered with the team registry. Runs once.
    void SetUp();
    // What happens when the tab is first shown: icon 0 selected, every other one not. Runs
    // once; the page calls it before it brings back the last pick, so that pick is not lost
    // when the tab itself is shown later.
    void SelectFirstIcon();

    void Awake() override;
    void OnEnable() override;

private:
    bool isSetUp = false;
    bool firstSelected = false;
};
