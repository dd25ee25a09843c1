/*
 * Turns the finished challenge held by ChallengeManager into the result page. Start asks
 * CheckChallengeComplete for the outcome, counts it in the profile and fills the page; Continue,
 * Play Again and the retry then decide which challenge data the manager holds next and which
 * screen or scene follows. The outcome is not kept in this component: OnContinue asks the manager
 * again, and OnPlayAgain reads the two teams back from it, so the manager's data has to stay as
 * the match left it until a button is pressed.
 */
#include "modes/ManagerScreenChallengeEnd.h"

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/ManagerScreenQcSelect.h"
#include "modes/MenuLinks.h"
#include "modes/ProfileManager.h"
#include "modes/TeamData.h"

namespace {
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(Text* t, int value) {
    if (t) t->text = std::to_string(value);
}
void Tint(Text* t, Color c) {
    if (t) t->color = c;
}
void ShowTeam(Image* logo, Text* name, TeamData::TEAM_IDS team) {
    if (logo) logo->SetSprite(TeamData::GetLogo(team));
    if (name) name->text = TeamData::IsValid(team) ? TeamData::TeamFullNameList[team] : std::string();
}
}  // namespace

std::string ManagerScreenChallengeEnd::MarginText(const ChallengeManager::ChallengeDataBundle& r) {
    if (r.isFirstInnings) {
        // The cast drops the fraction: 120 runs and a draw of 0.25 give 30, while a total of 3 or
        // less comes to 0 and takes the fallback of 2. Each call draws again, so building the text
        // twice for one match could show two different margins.
        int m = static_cast<int>(Random::Range(0.1f, 0.3f) * static_cast<float>(r.currentRun));
        if (m <= 0) m = 2;
        return "By " + std::to_string(m) + (m == 1 ? " Run" : " Runs");
    }
    // Wickets in hand out of ten: 6 down reads "By 4 Wickets", 9 down "By 1 Wicket".
    const int w = 10 - r.currentWicket;
    return "By " + std::to_string(w) + (w < 2 ? " Wicket" : " Wickets");
}

void ManagerScreenChallengeEnd::Awake() { Show(RetryConfirmAdPopup, false); }

void ManagerScreenChallengeEnd::OnEnable() {
    // The handler captures this, so OnDisable has to take it off the back stack again.
    BackKey::Join(this, [this] { OnContinue(); });
}

void ManagerScreenChallengeEnd::OnDisable() { BackKey::Leave(this); }

void ManagerScreenChallengeEnd::Start() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    const ChallengeManager::ResultBundle res = cm->CheckChallengeComplete();
    const ChallengeManager::ChallengeDataBundle& r = res.challengeData;
    if (r.challengeID == ChallengeManager::INVALID_CHALLENGE) {
        // Nothing was played: there is no result to show or to count.
        Debug::LogWarning("ManagerScreenChallengeEnd: opened with no challenge; nothing recorded");
        return;
    }
    ProfileManager::GetInstance()->SetMatchResult(res.isUserWin);
    // On disk now: a game closed on this page must not lose the match it just counted.
    PlayerPrefs::Save();

    if (res.isUserWin) {
        Show(RetrySet, false);
        Show(ContinueButton, true);
        Tint(RunsMade, GOOD_COLOR);
        if (ResultHead) ResultHead->SetSprite(WinSprite);
    } else {
        Tint(RunsMade, BAD_COLOR);
        if (ResultHead) ResultHead->SetSprite(LoseSprite);
        // After a loss exactly one of the two is shown: the retry set in a tournament, Continue
        // otherwise.
        Show(RetrySet, r.isTournament);
        Show(ContinueButton, !r.isTournament);
    }
    // Has to follow the sprite change, since the size is taken from the sprite just set.
    if (ResultHead) ResultHead->SetNativeSize();
    // Side by side with Continue after a quick challenge; Continue stands alone otherwise.
    const bool again = r.challengeID == ChallengeManager::QUICK_CHALLENGE;
    Show(PlayAgainButton, again);
    if (ContinueButton) {
        ContinueButton->transform.localPosition.x = again ? PAIRED_X : 0.f;
        const float k = again ? PAIRED_SCALE : 1.f;
        ContinueButton->transform.localScale = {k, k, 1};
    }

    // The backup is the state the challenge started from, the same one a retry goes back to, so
    // the differences are what the player added. Starting at 80 for 3 and ending at 120 for 5
    // shows 40 runs and 2 wickets.
    const ChallengeManager::ChallengeDataBundle b = cm->CurrentChallengeBackUp();
    SetText(RunsMade, r.currentRun - b.currentRun);
    SetText(BallsFaced, r.currentBall - b.currentBall);
    const int wickets = r.currentWicket - b.currentWicket;
    SetText(Wickets, wickets);
    Tint(Wickets, wickets < 1 ? GOOD_COLOR : BAD_COLOR);

    // The player's side is the batting team of the challenge data, so a win makes the batting team
    // the winner whichever innings was played.
    const TeamData::TEAM_IDS winner = res.isUserWin ? r.battingTeamId : r.bowlingTeamId;
    const TeamData::TEAM_IDS loser = res.isUserWin ? r.bowlingTeamId : r.battingTeamId;
    ShowTeam(WinnerLogo, WinnerName, winner);
    ShowTeam(LoserLogo, LoserName, loser);

    if (MatchResult) MatchResult->text = MarginText(r);
}

void ManagerScreenChallengeEnd::OnContinue() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    const ChallengeManager::ResultBundle res = cm->CheckChallengeComplete();
    if (!res.isTournament) {
        cm->ResetChallengeData();
        MenuLinks::Show(MenuLinks::HOME);
        return;
    }
    // The hook runs before the menu switches, because the tournament page is filled during the
    // switch and would otherwise show the table without this match.
    if (TournamentResultHook)
        TournamentResultHook(res.challengeData.battingTeamId, res.isUserWin);
    else
        Debug::LogWarning("ManagerScreenChallengeEnd: no tournament to take the result");
    MenuLinks::Show(MenuLinks::TOURNAMENT_STATUS);
}

void ManagerScreenChallengeEnd::OnPlayAgain() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    const ChallengeManager::ChallengeDataBundle r = cm->CurrentChallenge();
    if (r.challengeID != ChallengeManager::QUICK_CHALLENGE) {
        Debug::LogWarning("ManagerScreenChallengeEnd: play again is for quick challenges only");
        return;
    }
    // Both ids are read out before SetChallengeData replaces the current challenge.
    const TeamData::TEAM_IDS user = r.battingTeamId, opp = r.bowlingTeamId;
    cm->quickChallenge = cm->CreateNewChallenge(ManagerScreenQcSelect::QUICK_COMPLETION, user, opp,
                                                ChallengeManager::QUICK_CHALLENGE, user);
    cm->SetChallengeData(cm->quickChallenge);
    cm->SetCurActiveChallenge(cm->quickChallenge);
    // The loading scene is opened directly only when LoadGameFromMenu returns false; the error
    // means that both ways failed.
    if (!MenuLinks::LoadGameFromMenu() && !SceneManager::LoadScene(MenuLinks::MATCH_LOADING_SCENE))
        Debug::LogError("ManagerScreenChallengeEnd: there is no match-loading scene");
    gameObject->SetActive(false);
}

void ManagerScreenChallengeEnd::OnRetry() { Show(RetryConfirmAdPopup, true); }

void ManagerScreenChallengeEnd::OnRetryAdConfirm() {}

void ManagerScreenChallengeEnd::OnRetryRewardReceived() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    // Puts the starting runs, balls and wickets back as the current data. TournamentResultHook is
    // not called on this path, so the tournament does not hear of the loss that is being replayed.
    cm->SetChallengeData(cm->CurrentChallengeBackUp());
    if (!SceneManager::LoadScene(MenuLinks::MATCH_LOADING_SCENE))
        Debug::LogError("ManagerScreenChallengeEnd: there is no match-loading scene");
    gameObject->SetActive(false);
}
