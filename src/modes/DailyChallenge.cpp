/*
 * Turns a calendar date into a day number and back, and builds one chase from that number. ForDay
 * seeds a DayMixer with the day alone and fills every field it sets from the day, the mixer's
 * draws or constants, so equal days give equal bundles. Today supplies the day from the device's
 * clock unless SetToday has stored one in gToday, the sole state kept between calls.
 */
#include "modes/DailyChallenge.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

namespace chr = std::chrono;

std::optional<int> gToday;

// A small mixer with a fixed mapping of its own: the same day gives the same challenge on
// every device and every build, whatever its standard library does with distributions.
struct DayMixer {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo .. hi, both included.
    int Between(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }
};

int DayOf(const chr::year_month_day& ymd) {
    return int(chr::sys_days(ymd).time_since_epoch().count());
}

chr::year_month_day DateOf(int day) { return chr::year_month_day(chr::sys_days(chr::days(day))); }

}  // namespace

std::optional<int> DailyChallenge::ParseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // With digits alone let through, std::stoi below cannot throw and no sign or space slips into
    // a number.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)), d = std::stoi(text.substr(8, 2));
    const chr::year_month_day ymd{chr::year(y), chr::month(unsigned(m)), chr::day(unsigned(d))};
    // ok() refuses days the calendar lacks: "2027-02-30" passes the digit test and stops here.
    if (!ymd.ok() || y < 1971) return std::nullopt;
    return DayOf(ymd);
}

std::string DailyChallenge::DateText(int day) {
    const chr::year_month_day ymd = DateOf(day);
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return b;
}

std::string DailyChallenge::ShortDateText(int day) {
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const chr::year_month_day ymd = DateOf(day);
    return std::to_string(unsigned(ymd.day())) + " " + months[unsigned(ymd.month()) - 1];
}

int DailyChallenge::Today() {
    if (gToday) return *gToday;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without a local time the day is counted in UTC. Otherwise the local calendar fields are
    // used: at 01:00 two hours east of UTC, now / 86400 would still give yesterday.
    if (!localtime_r(&now, &local)) return int(now / 86400);
    const chr::year_month_day ymd{chr::year(local.tm_year + 1900), chr::month(unsigned(local.tm_mon + 1)),
                                  chr::day(unsigned(local.tm_mday))};
    return DayOf(ymd);
}

void DailyChallenge::SetToday(std::optional<int> day) { gToday = day; }

bool DailyChallenge::TodayIsSet() { return gToday.has_value(); }

ChallengeManager::ChallengeDataBundle DailyChallenge::ForDay(int day) {
    // Each draw takes the mixer's next value, so the order of the Between calls is part of the
    // result: a draw added, removed or moved changes every one after it.
    DayMixer mix{uint64_t(uint32_t(day)) * 0x2545F4914F6CDD1Dull + 0x6A09E667F3BCC909ull};
    ChallengeManager::ChallengeDataBundle b;
    const int first = mix.Between(0, TeamData::TOTAL - 1);
    int second = mix.Between(0, TeamData::TOTAL - 2);
    // The second draw covers one team fewer, and stepping over the first keeps the others equally
    // likely: with first 3, a draw of 2 stays 2 and a draw of 3 becomes 4.
    if (second >= first) ++second;  // never a team against itself
    b.battingTeamId = static_cast<TeamData::TEAM_IDS>(first);
    b.bowlingTeamId = static_cast<TeamData::TEAM_IDS>(second);

    const int overs = mix.Between(MIN_OVERS, MAX_OVERS);
    b.ballToFace = overs * 6;
    // A chase near its end: about 7.5 to 10.5 an over needed, the last overs of a twenty.
    const int perOverTenths = mix.Between(75, 105);
    // Tenths keep the sum in integers, rounded down: 3 overs at 75 tenths are 225 / 10, so 22
    // runs.
    b.runsToMake = overs * perOverTenths / 10;
    b.currentBall = (16 - overs) * 6;
    b.currentRun = b.currentBall / 6 * mix.Between(60, 85) / 10;
    b.currentWicket = mix.Between(2, 5);
    b.isTournament = false;
    b.isFirstInnings = false;
    b.oppRun = b.currentRun + b.runsToMake - 1;  // one more than theirs wins
    b.oppBall = 120;
    b.oppWicket = mix.Between(3, 8);
    b.isComplete = false;
    b.challengeID = ChallengeManager::QUICK_CHALLENGE;
    b.deliverySeed = uint32_t(mix.Between(1, int(ChallengeManager::MAX_DELIVERY_SEED)));
    b.sharedRules = true;
    b.dailyDay = day;
    return b;
}
