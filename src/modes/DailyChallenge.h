#pragma once
// The daily challenge: one challenge per calendar day, made from the date alone, so every
// player in the world faces the same teams, target and overs and the same balls in the same
// order on the same day. "Today" is the device's local date unless a date was set for tests
// and demos (`--today YYYY-MM-DD`).
//
// Days are counted as whole days since 1970-01-01 (day 0), the same in every time zone.
#include <cstdint>
#include <optional>
#include <string>

#include "modes/ChallengeManager.h"

class DailyChallenge {
public:
    // "2027-01-03" -> its day number; nothing for anything else (a day that does not exist,
    // other separators, a year outside 1971..9999).
    static std::optional<int> ParseDate(const std::string& text);
    // The day's "YYYY-MM-DD".
    static std::string DateText(int day);
    // "3 Jan": the short form on the page's row of days.
    static std::string ShortDateText(int day);

    // The device's local date, or the date set with SetToday.
    static int Today();
    // Fixes today's date (tests, demos, `--today`); nothing goes back to the device's date.
    static void SetToday(std::optional<int> day);
    static bool TodayIsSet();

    // The day's challenge: the teams, target, overs, the innings so far and the seed of its
    // deliveries all follow from the day number alone. Played under the shared rules (no
    // power-ups, super shots or reversed balls).
    static ChallengeManager::ChallengeDataBundle ForDay(int day);

    // The daily is short: two to four overs.
    static constexpr int MIN_OVERS = 2, MAX_OVERS = 4;
};
