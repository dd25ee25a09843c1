/*
 * Turns game events into milestone progress. The event methods work out a new value and pass it to
 * Raise(), which caps it, saves it, and on reaching the target records the day and queues the
 * milestone for TakeNewlyEarned(). Progress, earned days and the set of used power-ups live in
 * PlayerPrefs; the match's runs and the row of sixes are only in memory, so OnMatchStart() has to
 * come before a match's first ball or the last match's counts carry over.
 */
#include "modes/Milestones.h"

#include <algorithm>
#include <bit>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "modes/DailyChallenge.h"
#include "modes/PowerUpData.h"

std::unique_ptr<Milestones> Milestones::_instance;

namespace {
// Indexed by ID, so the rows must stay in the enum's order. The first string is part of the saved
// keys; changing it would orphan the player's stored progress.
const std::array<Milestones::Info, Milestones::COUNT> kInfo{{
    {"FirstSix", "Into the Stands", "Hit your first six.", 1, "sixes"},
    {"FirstWin", "Off the Mark", "Win your first match.", 1, "wins"},
    {"Fifty", "Half-Century", "Score 50 runs in one match.", 50, "runs"},
    {"ThreeSixes", "Hat-Trick of Sixes", "Hit three sixes in a row.", 3, "sixes"},
    {"LastOver", "Last-Over Finish", "Win a chase in its very last over.", 1, "wins"},
    {"Tournament", "Champions", "Win a tournament.", 1, "titles"},
    {"FirstDaily", "Daily Player", "Finish your first daily challenge.", 1, "dailies"},
    {"WeekStreak", "Seven Days Straight", "Play the daily 7 days in a row.", 7, "days"},
    {"PowerUps", "Full Kit Bag", "Use every kind of power-up once.", PowerUpData::TOTAL_PW, "power-ups"},
    {"Runs500", "Run Machine", "Score 500 runs in all.", 500, "runs"},
    {"Fours25", "Boundary Hunter", "Hit 25 fours in all.", 25, "fours"},
    {"Wins10", "Winning Habit", "Win 10 matches.", 10, "wins"},
    {"FriendsCode", "Friendly Rivalry", "Play a code a friend sent you.", 1, "codes"},
}};

std::string ProgressKey(int id) { return std::string(Milestones::KEY_PREFIX) + kInfo[size_t(id)].key; }
std::string DayKey(int id) { return ProgressKey(id) + "Day"; }
// Must differ from the progress keys: the row "PowerUps" stores its count under
// "Milestone_PowerUps", while this one holds the bits.
const std::string kPowerUpsUsedKey = std::string(Milestones::KEY_PREFIX) + "PowerUpsUsed";
}  // namespace

// An id out of range gets the first or last row instead of reading past the table.
const Milestones::Info& Milestones::InfoOf(int id) { return kInfo[size_t(std::clamp(id, 0, int(COUNT) - 1))]; }

Milestones* Milestones::GetInstance() {
    if (!_instance) _instance = std::make_unique<Milestones>();
    return _instance.get();
}

void Milestones::ResetForTests() { _instance.reset(); }

Milestones::Milestones() { Load(); }

void Milestones::Load() {
    for (int id = 0; id < COUNT; ++id) {
        progress_[size_t(id)] = std::clamp(PlayerPrefs::GetInt(ProgressKey(id), 0), 0, kInfo[size_t(id)].target);
        // Stored as the day + 1, so 0 (no key) is "not yet".
        earnedDay_[size_t(id)] = std::max(-1, PlayerPrefs::GetInt(DayKey(id), 0) - 1);
    }
    // The mask drops bits beyond the known kinds, so the count of bits cannot exceed the target.
    powerUpsUsed_ = uint32_t(PlayerPrefs::GetInt(kPowerUpsUsedKey, 0)) & ((1u << PowerUpData::TOTAL_PW) - 1);
}

void Milestones::Store(ID id) const {
    PlayerPrefs::SetInt(ProgressKey(id), progress_[size_t(id)]);
    if (earnedDay_[size_t(id)] >= 0) PlayerPrefs::SetInt(DayKey(id), earnedDay_[size_t(id)] + 1);
}

bool Milestones::Earned(int id) const { return id >= 0 && id < COUNT && earnedDay_[size_t(id)] >= 0; }
int Milestones::EarnedDay(int id) const { return id >= 0 && id < COUNT ? earnedDay_[size_t(id)] : -1; }
int Milestones::Progress(int id) const { return id >= 0 && id < COUNT ? progress_[size_t(id)] : 0; }

std::string Milestones::ProgressText(int id) const {
    const Info& info = InfoOf(id);
    if (info.target <= 1) return "";
    return std::to_string(Progress(id)) + " of " + std::to_string(info.target) + " " + info.unit;
}

int Milestones::EarnedCount() const {
    int n = 0;
    for (int id = 0; id < COUNT; ++id) n += Earned(id) ? 1 : 0;
    return n;
}

// Takes a new total, not an increment, and ignores one that is no higher than the best so far.
// With FIFTY at 48, a later match changes nothing until its 49th run; a jump to 52 is stored as 50
// and earns it. Later calls return early, so it is queued once.
void Milestones::Raise(ID id, int progress) {
    const int target = kInfo[size_t(id)].target;
    progress = std::min(progress, target);
    if (progress <= progress_[size_t(id)]) return;
    progress_[size_t(id)] = progress;
    if (!Earned(id) && progress_[size_t(id)] >= target) {
        earnedDay_[size_t(id)] = DailyChallenge::Today();
        newlyEarned_.push_back(id);
        Debug::Log(Debug::Str("Milestone earned: ", kInfo[size_t(id)].name));
    }
    Store(id);
}

void Milestones::OnMatchStart() {
    matchRuns_ = 0;
    sixesInRow_ = 0;
}

void Milestones::OnBall(int score, int added) {
    // An out scores -1 and counts as 0 here, so a run-out with one completed run adds 1.
    const int runs = std::max(score, 0) + std::max(added, 0);
    matchRuns_ += runs;
    // Any ball that is not a six ends the row, but Raise() keeps the best: 6, 6, 4 leaves the
    // progress at 2.
    sixesInRow_ = score == 6 ? sixesInRow_ + 1 : 0;
    if (score == 6) Raise(FIRST_SIX, 1);
    if (score == 4) Raise(FOURS_25, progress_[FOURS_25] + 1);
    Raise(FIFTY, matchRuns_);
    Raise(THREE_SIXES, sixesInRow_);
    if (runs > 0) Raise(RUNS_500, progress_[RUNS_500] + runs);
}

void Milestones::OnMatchEnd(bool won, bool chase, int ballsLeftBeforeLastBall) {
    if (!won) return;
    Raise(FIRST_WIN, 1);
    Raise(WINS_10, progress_[WINS_10] + 1);
    if (chase && ballsLeftBeforeLastBall >= 1 && ballsLeftBeforeLastBall <= 6) Raise(LAST_OVER_CHASE, 1);
}

void Milestones::OnTournamentWon() { Raise(TOURNAMENT_WON, 1); }

void Milestones::OnPowerUpUsed(int pwid) {
    if (!PowerUpData::IsValid(pwid)) return;
    // Setting a bit twice changes nothing, so only new kinds raise the count: kinds 0 and 3 give
    // binary 1001, two bits.
    powerUpsUsed_ |= 1u << pwid;
    PlayerPrefs::SetInt(kPowerUpsUsedKey, int(powerUpsUsed_));
    Raise(EVERY_POWER_UP, std::popcount(powerUpsUsed_));
}

void Milestones::OnDailyFinished(int streak) {
    Raise(FIRST_DAILY, 1);
    // A streak that restarts at 1 does not lower the progress, which stays at the longest one
    // reported.
    Raise(WEEK_STREAK, streak);
}

void Milestones::OnCodePlayed() { Raise(FRIENDS_CODE, 1); }

std::vector<Milestones::ID> Milestones::TakeNewlyEarned() {
    std::vector<ID> out;
    // The swap empties the member list, so each earned milestone is handed out once.
    out.swap(newlyEarned_);
    return out;
}
