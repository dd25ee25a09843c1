#include <gtest/gtest.h>

#include <set>

#include "ModesTest.h"
#include "modes/ChallengeCode.h"
#include "modes/DailyChallenge.h"
#include "modes/DailyRecord.h"

namespace {

using Bundle = ChallengeManager::ChallengeDataBundle;
using Attempt = DailyRecord::Attempt;
using Mark = DailyRecord::DayMark;

int Day(const char* date) { return *DailyChallenge::ParseDate(date); }

class DailyRecordTest : public ModesTest {};

TEST(DailyDates, ParseAndPrint) {
    EXPECT_EQ(Day("1971-01-01"), 365);
    EXPECT_EQ(DailyChallenge::DateText(Day("2027-01-03")), "2027-01-03");
    EXPECT_EQ(Day("2028-03-01") - Day("2028-02-28"), 2);  // a leap year
    EXPECT_EQ(DailyChallenge::ShortDateText(Day("2027-12-25")), "25 Dec");
    for (const char* bad : {"", "2027-1-03", "2027/01/03", "2027-02-29", "2027-13-01", "1970-01-01", "2027-01-03x",
                            "abcd-ef-gh"})
        EXPECT_FALSE(DailyChallenge::ParseDate(bad)) << bad;
}

TEST(DailyDates, TheDayAloneMakesTheChallenge) {
    std::set<uint32_t> seeds;
    for (int day = Day("2027-01-01"); day < Day("2027-01-01") + 60; ++day) {
        const Bundle a = DailyChallenge::ForDay(day);
        EXPECT_EQ(a, DailyChallenge::ForDay(day));
        EXPECT_NE(a.battingTeamId, a.bowlingTeamId);
        EXPECT_TRUE(TeamData::IsValid(a.battingTeamId) && TeamData::IsValid(a.bowlingTeamId));
        EXPECT_GE(a.ballToFace, 6 * DailyChallenge::MIN_OVERS);
        EXPECT_LE(a.ballToFace, 6 * DailyChallenge::MAX_OVERS);
        EXPECT_GT(a.runsToMake, a.ballToFace);
        EXPECT_EQ(a.oppRun + 1, a.currentRun + a.runsToMake);  // the chase adds up
        EXPECT_TRUE(a.sharedRules);
        EXPECT_EQ(a.dailyDay, day);
        seeds.insert(a.deliverySeed);
    }
    EXPECT_EQ(seeds.size(), 60u);  // every day bowls its own balls
    // The first day's figures do not depend on the game's random stream or the clock.
    Random::InitState(99);
    const Bundle first = DailyChallenge::ForDay(Day("2027-01-01"));
    Random::InitState(7);
    EXPECT_EQ(first, DailyChallenge::ForDay(Day("2027-01-01")));
}

// The date rules and the streak, as a table: each step plays the daily on a date (or only
// looks), and says what the attempt was and what the streak shows after it.
TEST_F(DailyRecordTest, DatesAndStreaks) {
    struct Step {
        const char* date;
        bool play;
        Attempt attempt;
        int current, best, freezes;
    };
    const Step steps[] = {
        {"2027-01-02", true, Attempt::FIRST, 1, 1, 0},
        {"2027-01-02", true, Attempt::ALREADY_PLAYED, 1, 1, 0},  // a second go is practice
        {"2027-01-03", true, Attempt::FIRST, 2, 2, 0},
        {"2027-01-01", true, Attempt::EARLIER_DATE, 2, 2, 0},    // back in time: neither counts nor breaks
        {"2027-01-04", true, Attempt::FIRST, 3, 3, 0},
        {"2027-01-05", true, Attempt::FIRST, 4, 4, 0},
        {"2027-01-06", true, Attempt::FIRST, 5, 5, 0},
        {"2027-01-07", true, Attempt::FIRST, 6, 6, 0},
        {"2027-01-08", true, Attempt::FIRST, 7, 7, 1},           // a week: one freeze banked
        {"2027-01-10", false, Attempt::FIRST, 7, 7, 1},          // one day missed, still covered
        {"2027-01-10", true, Attempt::FIRST, 8, 8, 0},           // the freeze forgives the 9th; it adds nothing
        {"2027-01-12", false, Attempt::FIRST, 0, 8, 0},          // a gap with no freeze left: over
        {"2027-01-12", true, Attempt::FIRST, 1, 8, 0},           // a new streak; the best stays
        // A clock set far ahead and back again: the far day is kept, today still counts.
        {"2031-06-01", true, Attempt::FIRST, 1, 8, 0},
        {"2027-01-13", true, Attempt::FIRST, 2, 8, 0},
        {"2031-06-01", false, Attempt::ALREADY_PLAYED, 1, 8, 0}, // that day never gets a second first go
    };
    DailyRecord r;
    for (const Step& s : steps) {
        const int day = Day(s.date);
        EXPECT_EQ(r.AttemptFor(day), s.attempt) << s.date;
        if (s.play) {
            EXPECT_EQ(r.RecordFinished(day, true, 20, 12), s.attempt == Attempt::FIRST) << s.date;
        }
        const DailyRecord::Streak k = r.StreakAsOf(day);
        EXPECT_EQ(k.current, s.current) << s.date;
        EXPECT_EQ(k.best, s.best) << s.date;
        EXPECT_EQ(k.freezes, s.freezes) << s.date;
    }
    // The record comes back whole from the preferences.
    r.Save();
    const DailyRecord back = DailyRecord::Load();
    ASSERT_EQ(back.entries.size(), r.entries.size());
    EXPECT_EQ(back.StreakAsOf(Day("2027-01-13")).current, 2);
    EXPECT_EQ(back.StreakAsOf(Day("2027-01-13")).best, 8);
}

TEST_F(DailyRecordTest, FreezesBankUpToTwoAndCoverATwoDayGap) {
    DailyRecord r;
    const int start = Day("2027-03-01");
    for (int d = 0; d < 21; ++d) r.RecordFinished(start + d, d % 2 == 0, 10, 6);
    EXPECT_EQ(r.StreakAsOf(start + 20).freezes, DailyRecord::MAX_FREEZES);  // three weeks, two banked
    EXPECT_EQ(r.AttemptFor(start + 23), Attempt::FIRST);
    r.RecordFinished(start + 23, false, 3, 6);  // two days missed, both forgiven
    const DailyRecord::Streak k = r.StreakAsOf(start + 23);
    EXPECT_EQ(k.current, 22);
    EXPECT_EQ(k.freezes, 0);
    EXPECT_EQ(k.frozenDays, (std::set<int>{start + 21, start + 22}));

    const auto row = r.LastDays(start + 23);
    EXPECT_EQ(row[29], Mark::LOST);
    EXPECT_EQ(row[28], Mark::FROZEN);
    EXPECT_EQ(row[27], Mark::FROZEN);
    EXPECT_EQ(row[26], Mark::WON);   // day 20 of the run: won
    EXPECT_EQ(row[25], Mark::LOST);
    EXPECT_EQ(row[0], Mark::NONE);   // before the first daily
    // Today, not yet played, is no miss.
    EXPECT_EQ(r.LastDays(start + 24)[29], Mark::NONE);
    EXPECT_EQ(r.LastDays(start + 26)[28], Mark::MISSED);
}

TEST_F(DailyRecordTest, ABrokenSavedRecordIsReadAsNone) {
    for (const char* text : {"not json", "{\"day\": 3}", "[{\"won\": true}, 7]"}) {
        PlayerPrefs::SetString(DailyRecord::HISTORY_KEY, text);
        EXPECT_TRUE(DailyRecord::Load().entries.empty()) << text;
    }
    PlayerPrefs::SetString(DailyRecord::HISTORY_KEY, "[{\"day\": 20000, \"won\": true, \"runs\": -4}, {\"day\": 20000}]");
    const DailyRecord r = DailyRecord::Load();
    ASSERT_EQ(r.entries.size(), 1u);  // one result a day, and never a negative count
    EXPECT_EQ(r.entries[0].runs, 0);
    // Members of the wrong type read as their defaults.
    PlayerPrefs::SetString(DailyRecord::HISTORY_KEY, "[{\"day\": 20001, \"won\": \"yes\", \"runs\": \"x\", \"bbb\": 5}]");
    const DailyRecord odd = DailyRecord::Load();
    ASSERT_EQ(odd.entries.size(), 1u);
    EXPECT_FALSE(odd.entries[0].won);
    EXPECT_EQ(odd.entries[0].ballByBall, "");
}

// ---- Codes --------------------------------------------------------------------------------

Bundle Quick() {
    Bundle b;
    b.ballToFace = 30;
    b.runsToMake = 41;
    b.currentBall = 54;
    b.currentRun = 88;
    b.currentWicket = 3;
    b.battingTeamId = TeamData::NEPAL;
    b.bowlingTeamId = TeamData::KKR;
    b.isFirstInnings = false;
    b.oppRun = 140;
    b.oppBall = 120;
    b.oppWicket = 8;
    b.challengeID = ChallengeManager::QUICK_CHALLENGE;
    b.deliverySeed = ChallengeManager::MAX_DELIVERY_SEED;
    return b;
}

TEST(ChallengeCodes, RoundTrips) {
    Bundle first = Quick();
    first.isFirstInnings = true;
    first.oppRun = first.oppBall = first.oppWicket = 0;
    first.deliverySeed = 1;
    std::vector<Bundle> cases{Quick(), first, DailyChallenge::ForDay(Day("2027-01-03"))};
    for (const Bundle& b : cases) {
        const std::string code = ChallengeCode::Encode(b);
        ASSERT_EQ(code.size(), ChallengeCode::LENGTH + 2) << "three groups of six";
        const ChallengeCode::Decoded d = ChallengeCode::Decode(code);
        ASSERT_TRUE(d.ok()) << code << ": " << d.message;
        Bundle want = b;
        want.sharedRules = true;  // a shared challenge is played without power-ups
        want.dailyDay = -1;
        EXPECT_EQ(d.challenge, want) << code;
        // Typed as people type it: lower case, spaces for dashes, O for 0, l for 1.
        std::string typed;
        for (char c : code) typed.push_back(c == '-' ? ' ' : c == '0' ? 'o' : c == '1' ? 'l' : char(std::tolower(c)));
        EXPECT_EQ(ChallengeCode::Decode(typed).challenge, want) << typed;
    }
}

TEST(ChallengeCodes, RefusesWhatItCannotRead) {
    const std::string good = ChallengeCode::Normalise(ChallengeCode::Encode(Quick()));
    auto with = [&](size_t at, char c) {
        std::string s = good;
        s[at] = c;
        return s;
    };
    std::string swapped = good;
    std::swap(swapped[4], swapped[5]);
    if (swapped == good) std::swap(swapped[6], swapped[7]);
    // A code of a newer rules version, with a check character of its own.
    auto newer = [&](size_t length) {
        std::string s(length - 1, '0');
        s[0] = ChallengeCode::ALPHABET[(ChallengeCode::RULES_VERSION + 1) << 1];
        std::string probe = s + "0";
        for (const char* p = ChallengeCode::ALPHABET; *p; ++p) {
            probe.back() = *p;
            if (ChallengeCode::Decode(probe).problem == ChallengeCode::Problem::NEWER_VERSION) return probe;
        }
        return std::string();
    };
    const char next = good[3] == 'Z' ? 'Y' : ChallengeCode::ALPHABET[std::string(ChallengeCode::ALPHABET).find(good[3]) + 1];
    struct Case {
        std::string typed;
        ChallengeCode::Problem problem;
    };
    const Case cases[] = {
        {"", ChallengeCode::Problem::EMPTY},
        {" - ", ChallengeCode::Problem::EMPTY},
        {with(2, 'U'), ChallengeCode::Problem::BAD_CHARACTER},
        {with(2, '#'), ChallengeCode::Problem::BAD_CHARACTER},
        {good.substr(1), ChallengeCode::Problem::WRONG_LENGTH},
        {good + "7", ChallengeCode::Problem::WRONG_LENGTH},
        {with(3, next), ChallengeCode::Problem::MISTYPED},
        {swapped, ChallengeCode::Problem::MISTYPED},
        {newer(ChallengeCode::LENGTH), ChallengeCode::Problem::NEWER_VERSION},
        {newer(ChallengeCode::LENGTH + 4), ChallengeCode::Problem::NEWER_VERSION},
        {newer(ChallengeCode::LENGTH).replace(0, 1, "0"), ChallengeCode::Problem::MISTYPED},
    };
    for (const Case& c : cases) {
        const ChallengeCode::Decoded d = ChallengeCode::Decode(c.typed);
        EXPECT_EQ(d.problem, c.problem) << "'" << c.typed << "': " << d.message;
        EXPECT_FALSE(d.message.empty()) << c.typed;
    }
    // Every single mistyped character is caught.
    for (size_t at = 0; at < good.size(); ++at)
        for (const char* p = ChallengeCode::ALPHABET; *p; ++p)
            if (*p != good[at]) {
                ASSERT_FALSE(ChallengeCode::Decode(with(at, *p)).ok()) << at << *p;
            }
}

TEST(ChallengeCodes, AChallengeACodeCannotHoldGivesNoCode) {
    Bundle noSeed = Quick();
    noSeed.deliverySeed = 0;
    Bundle huge = Quick();
    huge.runsToMake = 600;
    Bundle tournament = Quick();
    tournament.battingTeamId = TeamData::NONE;
    for (const Bundle& b : {noSeed, huge, tournament}) EXPECT_EQ(ChallengeCode::Encode(b), "");
}

// ---- Milestones -----------------------------------------------------------------------------

class MilestonesTest : public ModesTest {};

TEST_F(MilestonesTest, ProgressEarnsOnceAndIsSaved) {
    DailyChallenge::SetToday(Day("2027-01-03"));
    Milestones* m = Milestones::GetInstance();
    m->OnMatchStart();
    for (int s : {6, 6, 1, 6, 6, 6, 4, 4, -1, 2}) m->OnBall(s, s == -1 ? 1 : 0);
    EXPECT_TRUE(m->Earned(Milestones::FIRST_SIX));
    EXPECT_TRUE(m->Earned(Milestones::THREE_SIXES));
    EXPECT_EQ(m->ProgressText(Milestones::FIFTY), "42 of 50 runs");
    EXPECT_EQ(m->ProgressText(Milestones::FOURS_25), "2 of 25 fours");
    EXPECT_EQ(m->EarnedDay(Milestones::FIRST_SIX), Day("2027-01-03"));
    EXPECT_EQ(m->TakeNewlyEarned(), (std::vector<Milestones::ID>{Milestones::FIRST_SIX, Milestones::THREE_SIXES}));
    EXPECT_TRUE(m->TakeNewlyEarned().empty());
    // A new match starts its fifty from nothing; the runs in all go on.
    m->OnMatchStart();
    m->OnBall(4, 0);
    EXPECT_EQ(m->ProgressText(Milestones::FIFTY), "42 of 50 runs");
    EXPECT_EQ(m->ProgressText(Milestones::RUNS_500), "46 of 500 runs");

    struct End {
        bool won, chase;
        int ballsLeft;
        bool lastOver;
    };
    for (const End& e : {End{false, true, 3, false}, End{true, false, 2, false}, End{true, true, 7, false},
                         End{true, true, 6, true}}) {
        m->OnMatchEnd(e.won, e.chase, e.ballsLeft);
        EXPECT_EQ(m->Earned(Milestones::LAST_OVER_CHASE), e.lastOver) << e.ballsLeft;
    }
    for (int pw = 0; pw < PowerUpData::TOTAL_PW; ++pw) m->OnPowerUpUsed(pw % 5);
    EXPECT_EQ(m->ProgressText(Milestones::EVERY_POWER_UP), "5 of 11 power-ups");

    Milestones::ResetForTests();
    Milestones* again = Milestones::GetInstance();
    EXPECT_TRUE(again->Earned(Milestones::FIRST_WIN));
    EXPECT_EQ(again->EarnedDay(Milestones::THREE_SIXES), Day("2027-01-03"));
    EXPECT_EQ(again->Progress(Milestones::WINS_10), 3);
    EXPECT_EQ(again->ProgressText(Milestones::EVERY_POWER_UP), "5 of 11 power-ups");
    EXPECT_TRUE(again->TakeNewlyEarned().empty());
}

}  // namespace
