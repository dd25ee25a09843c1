/*
 * Shows the daily challenge of the clock's current day with the player's result, streak and recent
 * days, and starts or shares it. The page holds no day, challenge or record between calls:
 * Refresh, OnPlay and OnShare each ask for today and build what they need from it. It only reads
 * the daily record; the result page writes it when a match ends, and the Refresh in OnEnable
 * brings that result in when the player returns.
 */
#include "modes/ManagerScreenDaily.h"

#include "art/LogoArt.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/ChallengeManager.h"
#include "modes/ChallengeShare.h"
#include "modes/DailyChallenge.h"
#include "modes/MenuLinks.h"
#include "modes/TeamData.h"

namespace {
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Set(Text* t, const std::string& s) {
    if (t) t->text = s;
}
std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
}  // namespace

// NONE leaves the switch and takes the last colour, as would any mark added later without a case
// here.
Color ManagerScreenDaily::MarkColor(DailyRecord::DayMark m) {
    switch (m) {
        case DailyRecord::DayMark::WON: return Color::rgb(61, 190, 75);
        case DailyRecord::DayMark::LOST: return Color::rgb(226, 59, 59);
        case DailyRecord::DayMark::MISSED: return Color::rgb(120, 130, 145);
        case DailyRecord::DayMark::FROZEN: return Color::rgb(120, 200, 245);
        case DailyRecord::DayMark::NONE: break;
    }
    return Color::rgb(60, 70, 90, 120);
}

const char* ManagerScreenDaily::MarkLetter(DailyRecord::DayMark m) {
    switch (m) {
        case DailyRecord::DayMark::WON: return "W";
        case DailyRecord::DayMark::LOST: return "L";
        case DailyRecord::DayMark::MISSED: return "-";
        case DailyRecord::DayMark::FROZEN: return "F";
        case DailyRecord::DayMark::NONE: break;
    }
    return "";
}

// The order of the tests matters. A stored result for today is reported first, for example
// "Today's result: won, 24 off 12 balls". Without one, a result already stored for a later date,
// as when the clock has been set back, makes today practice. Only then is the first finished game
// promised to count.
std::string ManagerScreenDaily::StatusLine(const DailyRecord& record, int today) {
    if (const DailyRecord::Entry* e = record.ResultOf(today))
        return std::string("Today's result: ") + (e->won ? "won" : "lost") + ", " + std::to_string(e->runs) + " off " +
               Plural(e->balls, "ball", "balls") + ". Play again for practice.";
    if (record.AttemptFor(today) == DailyRecord::Attempt::EARLIER_DATE)
        return "A later day's daily is already played: this one is practice.";
    return "Not played yet today: your first finished game counts.";
}

void ManagerScreenDaily::OnEnable() {
    Refresh();
    BackKey::Join(this, [this] { OnBack(); });
}

void ManagerScreenDaily::OnDisable() { BackKey::Leave(this); }

void ManagerScreenDaily::Refresh() {
    const int today = DailyChallenge::Today();
    const DailyRecord record = DailyRecord::Load();
    const ChallengeManager::ChallengeDataBundle c = DailyChallenge::ForDay(today);
    Set(DateText, DailyChallenge::ShortDateText(today) + " " + DailyChallenge::DateText(today).substr(0, 4));
    if (UserLogo) UserLogo->SetSprite(LogoArt::For(c.battingTeamId));
    if (OppLogo) OppLogo->SetSprite(LogoArt::For(c.bowlingTeamId));
    // The list is indexed without a check, so ForDay has to give real team ids for both sides.
    Set(UserName, TeamData::TeamFullNameList[c.battingTeamId]);
    Set(OppName, TeamData::TeamFullNameList[c.bowlingTeamId]);
    Set(ChallengeText, ChallengeManager::GetChallengeString(c));
    // In a challenge not yet started, currentWicket is the number of wickets already down.
    Set(RulesText, Plural(c.currentWicket, "wicket", "wickets") + " down. The same balls for everyone; no power-ups.");
    Set(StatusText, StatusLine(record, today));

    const DailyRecord::Streak s = record.StreakAsOf(today);
    Set(StreakText, std::to_string(s.current));
    Set(BestText, std::to_string(s.best));
    Set(FreezeText, std::to_string(s.freezes) + " of " + std::to_string(DailyRecord::MAX_FREEZES));
    const auto row = record.LastDays(today);
    // The loop runs to the length of the record's row, so DayCells and DayLetters both need at
    // least that many places.
    for (size_t i = 0; i < row.size(); ++i) {
        if (DayCells[i]) DayCells[i]->color = MarkColor(row[i]);
        Set(DayLetters[i], MarkLetter(row[i]));
    }
    const bool done = record.ResultOf(today) != nullptr;
    // Not the same test as done: when a later day is already played, today has no result to share,
    // yet a game is still only practice.
    Set(PlayCaption, record.AttemptFor(today) == DailyRecord::Attempt::FIRST ? "PLAY" : "PRACTICE");
    Show(ShareButton, done);
    // Clears what an earlier share left behind.
    Set(ShareNote, "");
}

void ManagerScreenDaily::OnPlay() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    // The day is read again at the press, so a page left open past midnight starts the new day's
    // challenge, not the one still on show.
    const ChallengeManager::ChallengeDataBundle c = DailyChallenge::ForDay(DailyChallenge::Today());
    cm->SetCurActiveChallenge(c);
    cm->SetChallengeData(c);
    if (!MenuLinks::LoadGameFromMenu() && !SceneManager::LoadScene(MenuLinks::MATCH_LOADING_SCENE))
        Debug::LogError("ManagerScreenDaily: there is no match-loading scene");
    gameObject->SetActive(false);
}

void ManagerScreenDaily::OnShare() {
    const int today = DailyChallenge::Today();
    const DailyRecord record = DailyRecord::Load();
    const DailyRecord::Entry* e = record.ResultOf(today);
    // The button may have been shown before midnight; the new day has no result yet, so nothing is
    // shared.
    if (!e) return;
    ChallengeShare::Result r;
    // The record keeps the figures but the challenge is built again from the day. What is shared
    // is the stored result, so later practice games do not alter it.
    r.challenge = DailyChallenge::ForDay(today);
    r.won = e->won;
    r.runs = e->runs;
    r.balls = e->balls;
    r.row = e->ballByBall;
    Set(ShareNote, ChallengeShare::Share(ChallengeShare::Text(r)));
}

void ManagerScreenDaily::OnBack() { MenuLinks::Show(MenuLinks::HOME); }
