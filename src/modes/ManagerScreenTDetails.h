#pragma once
// The tournament page: the points table and the playoffs on two tabs, and below them either
// the player's next match (both teams and the challenge, with the play button) or, once the
// tournament is finished, the champion and how far the player's team came, with a reset
// button that asks first.
//
// The menu fills it each time it switches to it: the points table, then SetNextChallenge(),
// then the playoffs.
#include <string>

#include "engine/Component.h"
#include "modes/IPLTournament.h"

class GameObject;
class Image;
class Text;
class TournamentFinalsPanel;
class TournamentStandingPanel;

class ManagerScreenTDetails : public Component {
public:
    // Set in the scene.
    TournamentStandingPanel* PointTable = nullptr;
    TournamentFinalsPanel* KnockOutTable = nullptr;
    GameObject* PointsActive = nullptr;
    GameObject* PointsBtn = nullptr;
    GameObject* KOStageActive = nullptr;
    GameObject* KOStageBtn = nullptr;

    GameObject* TournamentComplete = nullptr;  // shown once the tournament is finished
    Image* WinnerTeamLogo = nullptr;
    Text* WinnerTeamName = nullptr;
    Text* UserFinishState = nullptr;

    GameObject* NextMatchInfo = nullptr;  // shown while the tournament goes on
    Image* UserTeamLogo = nullptr;
    Text* UserTeamName = nullptr;
    Image* OppTeamLogo = nullptr;
    Text* OppTeamName = nullptr;
    Text* ChallengeString = nullptr;
    Text* MatchStage = nullptr;  // "Match 3 of 14" or the playoff stage of the next match

    GameObject* BtnEnter = nullptr;
    GameObject* BtnReset = nullptr;
    GameObject* ResetConfirmation = nullptr;

    // The line under the champion for each way the player's team can finish; shortName is
    // the player's team's short name.
    static std::string FinishText(IPLTournament::FINISH_STATE state, const std::string& shortName);

    void SetNextChallenge();
    void OnKOState();
    void OnPointTable();
    void OnBack();
    void OnPlay();
    void OnReset();
    void OnResetConfirm();
    // The confirmation's "no": closes it and keeps the tournament.
    void OnResetCancel();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTab(bool points);
    bool tabChosen = false;  // a tab was chosen before the page was first shown
};
