#pragma once
// What the player has done with the daily challenges: each day's result (the first finished
// attempt of that day), the streak of days in a row with a finished daily, the freezes that
// forgive a missed day, and the best streak. Saved in the preferences.
//
// The rules:
// - The first finished attempt of a day is the day's result; later attempts that day are
//   practice. A day already played never gets a second first attempt.
// - A date earlier than the latest daily played (a trip west over the date line, a clock put
//   back a day) plays as practice: it neither counts nor breaks the streak.
// - A result more than CLOCK_SLACK_DAYS ahead of today was made with a clock set ahead: it is
//   kept (its day is played) but the streak and "the latest day" are worked out as if it were
//   not there yet, so a clock set far ahead and back again never turns today into practice.
// - One freeze is earned for every 7 days of streak, banked, at most MAX_FREEZES. Each missed
//   day uses one: the streak goes on but the forgiven day does not add to it. A gap longer than
//   the banked freezes ends the streak (the best streak stays).
#include <array>
#include <set>
#include <string>
#include <vector>

class DailyRecord {
public:
    struct Entry {
        int day = 0;
        bool won = false;
        int runs = 0;
        int balls = 0;
        std::string ballByBall;  // one symbol per ball, for the share text
    };

    enum class Attempt {
        FIRST,          // counts: the day's result
        ALREADY_PLAYED, // practice: today has its result
        EARLIER_DATE,   // practice: a later day has been played
    };

    enum class DayMark { NONE, WON, LOST, MISSED, FROZEN };

    struct Streak {
        int current = 0;   // days in a row up to today (0 once a gap is longer than the freezes)
        int best = 0;
        int freezes = 0;   // banked, 0..MAX_FREEZES
        int latest = -1;   // the latest day played (as the clock allows), -1 for none
        std::set<int> frozenDays;  // missed days forgiven by a freeze
    };

    static constexpr int MAX_FREEZES = 2;
    static constexpr int DAYS_PER_FREEZE = 7;
    static constexpr int CLOCK_SLACK_DAYS = 2;
    static constexpr int ROW_DAYS = 30;
    // Results kept; older ones go (the best streak is kept apart).
    static constexpr size_t MAX_ENTRIES = 800;

    static constexpr const char* HISTORY_KEY = "DailyHistory";
    static constexpr const char* BEST_KEY = "DailyBestStreak";

    std::vector<Entry> entries;  // in order of day
    int bestSaved = 0;

    // The record in the preferences; a broken saved record is logged and read as empty (the
    // text stays on disk until the next result replaces it).
    static DailyRecord Load();
    void Save() const;

    Attempt AttemptFor(int today) const;
    // A finished daily on `today`: recorded as the day's result when it is the first attempt
    // (true), otherwise nothing changes (false, a practice).
    bool RecordFinished(int today, bool won, int runs, int balls, const std::string& ballByBall = "");

    const Entry* ResultOf(int day) const;
    Streak StreakAsOf(int today) const;
    // The 30 days ending today, oldest first.
    std::array<DayMark, ROW_DAYS> LastDays(int today) const;
};
