#pragma once
// Milestones: what a casual player reaches over the first week (the first six, a fifty, three
// sixes in a row, a chase won in the last over, a tournament won, a 7-day daily streak, every
// power-up used once, ...). Each has a name, a one-line description and, where it has one,
// progress ("38 of 50 runs"); an earned one keeps the day it was earned. Saved with the
// preferences ("Milestone_" keys).
//
// The game tells it what happens (a delivery's report, a match's end, a power-up used, a
// tournament won, a daily finished); what it earns is queued for the banner that says so.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Milestones {
public:
    enum ID : int32_t {
        FIRST_SIX,
        FIRST_WIN,
        FIFTY,
        THREE_SIXES,
        LAST_OVER_CHASE,
        TOURNAMENT_WON,
        FIRST_DAILY,
        WEEK_STREAK,
        EVERY_POWER_UP,
        RUNS_500,
        FOURS_25,
        WINS_10,
        FRIENDS_CODE,
        COUNT,
    };

    struct Info {
        const char* key;          // in the preference keys
        const char* name;
        const char* description;
        int target;               // progress needed; 1: no progress shown
        const char* unit;         // "runs", "days", ...: the progress text's last word
    };
    static const Info& InfoOf(int id);

    static Milestones* GetInstance();
    static void ResetForTests();

    bool Earned(int id) const;
    // The day (days since 1970-01-01) it was earned; -1 while not earned.
    int EarnedDay(int id) const;
    int Progress(int id) const;
    // "38 of 50 runs"; empty for a milestone without progress.
    std::string ProgressText(int id) const;
    int EarnedCount() const;

    // What happens in the game.
    void OnMatchStart();
    // One counted delivery: score -1 out, 0..6 runs; added the runs completed before a run-out.
    void OnBall(int score, int added);
    // A match's end: won, whether it was a chase, and the balls that were left when the last
    // ball was bowled (its own included), so 1..6 is the challenge's last over.
    void OnMatchEnd(bool won, bool chase, int ballsLeftBeforeLastBall);
    void OnTournamentWon();
    void OnPowerUpUsed(int pwid);
    void OnDailyFinished(int streak);
    void OnCodePlayed();

    // Earned since the last call, in the order earned (the banner takes them).
    std::vector<ID> TakeNewlyEarned();

    static constexpr const char* KEY_PREFIX = "Milestone_";

    Milestones();

private:
    void Raise(ID id, int progress);  // progress only ever grows
    void Load();
    void Store(ID id) const;

    std::array<int, COUNT> progress_{};
    std::array<int, COUNT> earnedDay_{};
    uint32_t powerUpsUsed_ = 0;  // one bit per kind
    int matchRuns_ = 0;
    int sixesInRow_ = 0;
    std::vector<ID> newlyEarned_;

    static std::unique_ptr<Milestones> _instance;
};
