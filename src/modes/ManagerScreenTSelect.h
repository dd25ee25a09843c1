#pragma once
// The tournament team selection page: two tabs of team logos (national sides and league
// teams), the picked team's logo, full name and batting and bowling strength bars, and the
// play button that opens (or resumes) that team's tournament. It opens on the tab and team
// used last time ("lastSelectedTeam"), or on the national tab with its first team.
#include "engine/Component.h"
#include "modes/TeamData.h"

class GameObject;
class Image;
class Text;
class TournamentTeamSelect;

class ManagerScreenTSelect : public Component {
public:
    static constexpr const char* LAST_SELECTED_TEAM_KEY = "lastSelectedTeam";

    // Set in the scene.
    TournamentTeamSelect* InternationalPanel = nullptr;
    TournamentTeamSelect* IPLPanel = nullptr;
    GameObject* InternationalHeadActive = nullptr;
    GameObject* InternationalHeadBtn = nullptr;
    GameObject* IPLHeadActive = nullptr;
    GameObject* IPLHeadBtn = nullptr;
    Image* SelectedUserLogo = nullptr;
    Text* SelectedUserName = nullptr;
    Image* BarBat = nullptr;
    Image* BarBowl = nullptr;

    TeamData::TEAM_IDS lastSelectedTeam = TeamData::NONE;

    // Refreshes the picked team's logo, name and bars from the shown tab.
    void SelectTeamData();
    void OnIPLHead();
    void OnInternationalHead();
    void OnBack();
    void OnPlay();
    // The team picked on the shown tab.
    TeamData::TEAM_IDS ShownTeam() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTab(bool international);
    TournamentTeamSelect* ShownPanel() const;
    bool shownBefore = false;
};
