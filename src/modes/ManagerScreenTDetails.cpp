/*
 * Shows the tournament that IPLTournament has open and keeps no copy of it; the one thing
 * remembered here is that a tab was chosen. SetNextChallenge switches between two layouts, the
 * next match or the champion, and ends by choosing the tab that suits the stage. It can run before
 * the page is first enabled, and OnEnable then leaves its tab alone. The play button starts the
 * challenge the tournament has already prepared, and a confirmed reset leads back to the team
 * choice.
 */
#include "modes/ManagerScreenTDetails.h"

#include "art/LogoArt.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/ChallengeManager.h"
#include "modes/MenuLinks.h"
#include "modes/TeamData.h"
#include "modes/TournamentFinalsPanel.h"
#include "modes/TournamentStandingPanel.h"

namespace {
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void ShowTeam(Image* logo, Text* name, TeamData::TEAM_IDS team) {
    // The id indexes TeamFullNameList below, so an invalid one has to stop here; the logo and name
    // then keep what they showed before.
    if (!TeamData::IsValid(team)) {
        Debug::LogWarning(Debug::Str("ManagerScreenTDetails: no team ", static_cast<int>(team), " to show"));
        return;
    }
    if (logo) {
        SpritePtr s = TeamData::GetLogo(team);
        logo->SetSprite(s ? s : LogoArt::For(team));  // the drawn logo if no picker registered one
    }
    if (name) name->text = TeamData::TeamFullNameList[team];
}
}  // namespace

std::string ManagerScreenTDetails::FinishText(IPLTournament::FINISH_STATE state, const std::string& shortName) {
    // There is no default case, so a compiler that checks switches over enums can point out a
    // finish state added later without a text.
    switch (state) {
        case IPLTournament::LEAGUE_STAGE: return "You Finished LEAGUE STAGE With " + shortName;
        case IPLTournament::E1_LOST: return "You Reached ELIMINATION STAGE With " + shortName;
        case IPLTournament::Q2_LOST: return "You Reached SEMIFINAL With " + shortName;
        case IPLTournament::RUNNER_UP: return "You Finished RUNNER UP With " + shortName;
        case IPLTournament::CHAMPION: return "You Hold the Title !!";
    }
    // Reached only by a value outside the enumerators; the line under the champion is then empty.
    return "";
}

void ManagerScreenTDetails::Awake() { Show(ResetConfirmation, false); }

void ManagerScreenTDetails::OnEnable() {
    // The points tab the first time, unless the fill before it already chose a tab.
    if (!tabChosen) ShowTab(true);
    // Back leaves the page (the reset question, while it is up, is on top and takes the key).
    BackKey::Join(this, [this] { OnBack(); });
}

void ManagerScreenTDetails::OnDisable() { BackKey::Leave(this); }

void ManagerScreenTDetails::ShowTab(bool points) {
    // Set by every tab choice, from SetNextChallenge or from the player, so the default in
    // OnEnable applies at most once and reopening keeps the last tab.
    tabChosen = true;
    Show(PointsActive, points);
    Show(PointsBtn, !points);
    Show(KOStageActive, !points);
    Show(KOStageBtn, points);
    // The tables' own objects.
    if (PointTable) PointTable->gameObject->SetActive(points);
    if (KnockOutTable) KnockOutTable->gameObject->SetActive(!points);
}

void ManagerScreenTDetails::OnKOState() { ShowTab(false); }
void ManagerScreenTDetails::OnPointTable() { ShowTab(true); }

void ManagerScreenTDetails::SetNextChallenge() {
    IPLTournament* t = IPLTournament::GetInstance();
    const bool complete = t->TournamentComplete();
    Show(TournamentComplete, complete);
    if (complete) {
        Show(NextMatchInfo, false);
        Show(BtnReset, true);
        Show(BtnEnter, false);
        ShowTeam(WinnerTeamLogo, WinnerTeamName, t->GetWinnerTeam());
        const TeamData::TEAM_IDS user = t->UserTeam();
        const std::string shortName = TeamData::IsValid(user) ? TeamData::TeamShortNameList[user] : std::string();
        if (UserFinishState) UserFinishState->text = FinishText(t->GetUserFinishState(), shortName);
        // A finished tournament opens on the playoffs, where its final was decided.
        OnKOState();
        return;
    }
    Show(NextMatchInfo, true);
    Show(BtnReset, false);
    Show(BtnEnter, true);
    // The tournament prepares this challenge when it is opened and after each result that leaves a
    // match to play. The player's side is its batting team.
    const ChallengeManager::ChallengeDataBundle& next = ChallengeManager::GetInstance()->tournamentChallenge;
    ShowTeam(UserTeamLogo, UserTeamName, next.battingTeamId);
    ShowTeam(OppTeamLogo, OppTeamName, next.bowlingTeamId);
    if (ChallengeString) ChallengeString->text = ChallengeManager::GetChallengeString(next);
    if (MatchStage) MatchStage->text = t->NextMatchStageText();
    // Qualifier 1 has no teams until the playoffs are seeded from the final table, so a filled
    // first slot means that the league is over.
    if (t->Q1Teams[0] != TeamData::NONE)
        OnKOState();
    else
        OnPointTable();
}

void ManagerScreenTDetails::OnPlay() {
    if (IPLTournament::GetInstance()->TournamentComplete()) return;  // nothing left to play
    // Unlike the quick-challenge page, nothing is handed to ChallengeManager here: the tournament
    // has already made its next match the active challenge.
    if (!MenuLinks::LoadGameFromMenu() && !SceneManager::LoadScene(MenuLinks::MATCH_LOADING_SCENE))
        Debug::LogError("ManagerScreenTDetails: there is no match-loading scene");
    gameObject->SetActive(false);
}

void ManagerScreenTDetails::OnBack() {
    MenuLinks::Show(MenuLinks::TOURNAMENT_SELECT);
}

void ManagerScreenTDetails::OnReset() { Show(ResetConfirmation, true); }

void ManagerScreenTDetails::OnResetCancel() { Show(ResetConfirmation, false); }

void ManagerScreenTDetails::OnResetConfirm() {
    IPLTournament* t = IPLTournament::GetInstance();
    // Only the results stored for the open team are forgotten; the tournaments of the other teams
    // have their own keys and stay as they are.
    t->ResetTournamentForTeam(t->UserTeam());
    Show(ResetConfirmation, false);
    // Leaving belongs to the reset, since the page is not refilled here. Playing the team again
    // from the selection page goes through InitTournament, which starts its tournament anew.
    OnBack();
}
