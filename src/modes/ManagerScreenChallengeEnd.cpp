/*
 * Settles a finished match in Start, then leaves the next step to the button handlers. Start asks
 * ChallengeManager for the result, passes it to the profile, the milestones and, for a daily, the
 * daily record, saves, and only then fills the page. The handlers keep nothing from Start: they
 * ask ChallengeManager again, so its data has to stay in place until one of them resets or
 * replaces it. Runs, balls and wickets shown are the finished state less the backup, which is the
 * same challenge as it stood before the first ball.
 */
#include "modes/ManagerScreenChallengeEnd.h"

#include <algorithm>

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/ChallengeShare.h"
#include "modes/DailyRecord.h"
#include "modes/ManagerScreenQcSelect.h"
#include "modes/Milestones.h"
#include "modes/MenuLinks.h"
#include "modes/ProfileManager.h"
#include "modes/TeamData.h"

namespace {
// Scene references may be left unset, so these helpers skip a null one.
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
    // The name list is indexed by the team id, so an invalid id gets an empty name and never
    // reaches the list.
    if (name) name->text = TeamData::IsValid(team) ? TeamData::TeamFullNameList[team] : std::string();
}
}  // namespace

std::string ManagerScreenChallengeEnd::MarginText(const ChallengeManager::ChallengeDataBundle& r) {
    const auto count = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    // Zero and below both count as reached, so a winning hit that passes the target needs no case
    // of its own.
    const bool reached = r.runsToMake < 1;
    const int ballsLeft = std::max(r.ballToFace, 0);
    if (r.isFirstInnings) {
        if (reached) {
            if (ballsLeft == 0) return "Target reached off the last ball";
            return "Target reached with " + count(ballsLeft, "ball", "balls") + " left";
        }
        // Batting first, the whole shortfall is shown: 16 still to make reads "Short by 16 runs".
        // The chase below takes one off.
        return "Short by " + count(r.runsToMake, "run", "runs");
    }
    if (reached) {
        // currentWicket counts every wicket down, those lost before the challenge began included:
        // 6 down gives "By 4 Wickets". The floor of 0 keeps a negative count off the page.
        const int w = std::max(10 - r.currentWicket, 0);
        if (ballsLeft == 0) return "By " + count(w, "Wicket", "Wickets") + " off the Last Ball";
        return "By " + count(w, "Wicket", "Wickets") + " with " + count(ballsLeft, "Ball", "Balls") + " Left";
    }
    // runsToMake more would have won: one fewer would have drawn level.
    const int margin = r.runsToMake - 1;
    // The reached cases have returned above, so runsToMake is at least 1 here and margin cannot be
    // negative. 1 still needed gives 0, a tie; 17 gives "By 16 Runs".
    if (margin == 0) return "Match Tied";
    return "By " + count(margin, "Run", "Runs");
}

std::string ManagerScreenChallengeEnd::BallByBallText(const BallByBall& balls) {
    if (balls.Empty()) return "This match: no ball faced";
    return "This match: " + balls.RowByOvers();
}

void ManagerScreenChallengeEnd::Awake() { Show(RetryConfirmAdPopup, false); }

void ManagerScreenChallengeEnd::OnEnable() {
    // The handler captures this page, so OnDisable has to take it off the back stack again.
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
    // The totals in r include what was on the board at the start, so the page's figures need this
    // bundle to subtract: 150 now and 120 then means 30 made by the player.
    const ChallengeManager::ChallengeDataBundle b = cm->CurrentChallengeBackUp();
    // The last ball came with the balls left now and itself.
    Milestones::GetInstance()->OnMatchEnd(res.isUserWin, !r.isFirstInnings, r.ballToFace + 1);
    std::string note;
    // A daily is tested before sharedRules because a daily can carry shared rules too; the other
    // way round it would be taken for a friend's challenge and never recorded.
    if (r.dailyDay >= 0) {
        DailyRecord daily = DailyRecord::Load();
        // The record is kept under the day the challenge belongs to, not the clock's day, so a
        // daily finished after midnight still counts for its own date.
        const bool counted = daily.RecordFinished(r.dailyDay, res.isUserWin, r.currentRun - b.currentRun,
                                                  r.currentBall - b.currentBall, cm->ballByBall.Row());
        // Read after RecordFinished, so a result that has just counted is already part of the
        // streak.
        const int streak = daily.StreakAsOf(r.dailyDay).current;
        // A practice game is neither saved nor reported to the milestones; it only changes the
        // note.
        if (counted) {
            daily.Save();
            Milestones::GetInstance()->OnDailyFinished(streak);
        }
        note = DailyNote(counted, streak);
    } else if (r.sharedRules) {
        note = "A shared challenge: the same balls as your friend faced.";
    }
    Debug::Log("Result page: " + std::string(res.isUserWin ? "won" : "lost") + ", ball by ball: " + cm->ballByBall.Row());
    if (ChallengeNote) ChallengeNote->text = note;
    if (ShareNote) ShareNote->text = "";
    Show(ShareButton, r.challengeID == ChallengeManager::QUICK_CHALLENGE);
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
        // After a lost tournament match the retry set takes Continue's place, so exactly one of
        // the two is shown. A lost quick challenge gets Continue, as a win does.
        Show(RetrySet, r.isTournament);
        Show(ContinueButton, !r.isTournament);
    }
    if (ResultHead) {
        // Must come after the sprite is chosen, since the size is taken from it.
        ResultHead->SetNativeSize();
        // SHARE stands at the heading's right end: the heading steps aside, a little smaller,
        // so the ribbon's tail is not under the button.
        const bool share = r.challengeID == ChallengeManager::QUICK_CHALLENGE;
        ResultHead->transform().localPosition.x = share ? HEAD_BESIDE_SHARE_X : 0.f;
        const float k = share ? HEAD_BESIDE_SHARE_SCALE : 1.f;
        ResultHead->transform().localScale = {k, k, 1};
    }
    // Side by side with Continue after a quick challenge; Continue stands alone otherwise.
    const bool again = r.challengeID == ChallengeManager::QUICK_CHALLENGE;
    Show(PlayAgainButton, again);
    if (ContinueButton) {
        ContinueButton->transform.localPosition.x = again ? PAIRED_X : 0.f;
        const float k = again ? PAIRED_SCALE : 1.f;
        ContinueButton->transform.localScale = {k, k, 1};
    }

    SetText(RunsMade, r.currentRun - b.currentRun);
    SetText(BallsFaced, r.currentBall - b.currentBall);
    const int wickets = r.currentWicket - b.currentWicket;
    SetText(Wickets, wickets);
    // Only wickets lost in this challenge colour the figure: starting 4 down and ending 4 down
    // shows 0 in the good colour.
    Tint(Wickets, wickets < 1 ? GOOD_COLOR : BAD_COLOR);

    // The player's team is the batting side in both innings, so a win makes battingTeamId the
    // winner and a loss makes it the loser.
    const TeamData::TEAM_IDS winner = res.isUserWin ? r.battingTeamId : r.bowlingTeamId;
    const TeamData::TEAM_IDS loser = res.isUserWin ? r.bowlingTeamId : r.battingTeamId;
    ShowTeam(WinnerLogo, WinnerName, winner);
    ShowTeam(LoserLogo, LoserName, loser);

    if (MatchResult) MatchResult->text = MarginText(r);
    // What happened ball by ball: every scoring shot on the wheel, every ball in the row (a
    // ball taken back is in neither).
    if (WagonWheelPicture)
        WagonWheelPicture->SetSprite(Sprite::Whole(Wheel.Draw(cm->ballByBall, WHEEL_PIXELS_W, WHEEL_PIXELS_H)));
    if (BallByBallRow) BallByBallRow->text = BallByBallText(cm->ballByBall);
}

void ManagerScreenChallengeEnd::OnContinue() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    const ChallengeManager::ResultBundle res = cm->CheckChallengeComplete();
    // Outside a tournament the challenge ends here and its data is dropped. A daily goes back to
    // the daily page, the others go home.
    if (!res.isTournament) {
        const bool daily = res.challengeData.dailyDay >= 0;
        cm->ResetChallengeData();
        MenuLinks::Show(daily ? MenuLinks::DAILY : MenuLinks::HOME);
        return;
    }
    // This is the one place on the page that hands the result to the tournament. Until Continue is
    // pressed the table has not heard of the match, which is what lets a retry replace a loss. The
    // hook runs before the status page is shown.
    if (TournamentResultHook)
        TournamentResultHook(res.challengeData.battingTeamId, res.isUserWin);
    else
        Debug::LogWarning("ManagerScreenChallengeEnd: no tournament to take the result");
    MenuLinks::Show(MenuLinks::TOURNAMENT_STATUS);
}

void ManagerScreenChallengeEnd::OnPlayAgain() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    // Held by value, so the team ids below stay good while the manager's challenge is being
    // replaced.
    const ChallengeManager::ChallengeDataBundle r = cm->CurrentChallenge();
    if (r.challengeID != ChallengeManager::QUICK_CHALLENGE) {
        Debug::LogWarning("ManagerScreenChallengeEnd: play again is for quick challenges only");
        return;
    }
    if (r.sharedRules) {
        // A daily or a friend's challenge: the same one again (a daily's second go is practice).
        const ChallengeManager::ChallengeDataBundle again = cm->CurrentChallengeBackUp();
        // The backup is put in as both the active challenge and the running data, so the replay
        // begins from the starting score with the same rules.
        cm->SetCurActiveChallenge(again);
        cm->SetChallengeData(again);
    } else {
        const TeamData::TEAM_IDS user = r.battingTeamId, opp = r.bowlingTeamId;
        cm->quickChallenge = cm->CreateNewChallenge(ManagerScreenQcSelect::QUICK_COMPLETION, user, opp,
                                                    ChallengeManager::QUICK_CHALLENGE, user);
        cm->SetChallengeData(cm->quickChallenge);
        cm->SetCurActiveChallenge(cm->quickChallenge);
    }
    // The second load is tried only when the first reports failure, and the error is logged only
    // when both do.
    if (!MenuLinks::LoadGameFromMenu() && !SceneManager::LoadScene(MenuLinks::MATCH_LOADING_SCENE))
        Debug::LogError("ManagerScreenChallengeEnd: there is no match-loading scene");
    gameObject->SetActive(false);
}

// The streak is used only for a result that counted; a streak of 1 reads "1 day."
std::string ManagerScreenChallengeEnd::DailyNote(bool counted, int streak) {
    if (!counted) return "Practice: this day's daily result was already in.";
    return "Today's daily is done. Streak: " + std::to_string(streak) + (streak == 1 ? " day." : " days.");
}

void ManagerScreenChallengeEnd::OnShare() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    const ChallengeManager::ResultBundle res = cm->CheckChallengeComplete();
    const ChallengeManager::ChallengeDataBundle& r = res.challengeData;
    if (r.challengeID != ChallengeManager::QUICK_CHALLENGE) return;
    ChallengeShare::Result share;
    // The backup is shared, not the finished state, so the friend is given the situation the
    // player began with. The runs and balls below are measured from it.
    share.challenge = cm->CurrentChallengeBackUp();
    share.won = res.isUserWin;
    share.runs = r.currentRun - share.challenge.currentRun;
    share.balls = r.currentBall - share.challenge.currentBall;
    share.row = cm->ballByBall.Row();
    const std::string said = ChallengeShare::Share(ChallengeShare::Text(share));
    if (ShareNote) ShareNote->text = said;
}

void ManagerScreenChallengeEnd::OnRetry() { Show(RetryConfirmAdPopup, true); }

void ManagerScreenChallengeEnd::OnRetryAdConfirm() {}

// Only the running data goes back to the backup. The tournament hook is not called on this path,
// so the table never receives the loss being replayed.
void ManagerScreenChallengeEnd::OnRetryRewardReceived() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    cm->SetChallengeData(cm->CurrentChallengeBackUp());
    if (!SceneManager::LoadScene(MenuLinks::MATCH_LOADING_SCENE))
        Debug::LogError("ManagerScreenChallengeEnd: there is no match-loading scene");
    gameObject->SetActive(false);
}
