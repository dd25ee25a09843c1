/*
 * Checks both halves of the challenge manager: the records it generates at random and the count it
 * keeps as balls are played. Generated records are held against one set of limits in
 * RangeViolation, while the counting tests start from hand-made ones built by Record. A record
 * becomes active through SetCurActiveChallenge, which also fills the backup. UpdateScore then
 * moves the active record ball by ball, CheckChallengeComplete reads off the result and
 * ReverseLastBall undoes a single ball. The manager is one shared instance, so tests that loop
 * over matches reset it between cases and fetch it again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>

#include "ModesTest.h"

namespace {

using CM = ChallengeManager;
using Bundle = CM::ChallengeDataBundle;

class ChallengeManagerTest : public ModesTest {};

// Everything a generated record must satisfy; empty when it does.
std::string RangeViolation(const Bundle& b, CM::MATCH_TYPE tag, TeamData::TEAM_IDS user, TeamData::TEAM_IDS other) {
    // Each broken limit adds its own piece of text, so a failure shows every value that is wrong
    // and not just the first.
    std::ostringstream s;
    if (b.ballToFace < 6 || b.ballToFace > 78 || b.ballToFace % 6) s << " ballToFace=" << b.ballToFace;
    // Both ball counts are whole overs and together stay under 100, so at most 96. With 78 left to
    // face, no more than 18 can have been bowled.
    if (b.currentBall < 6 || b.currentBall % 6 || b.currentBall + b.ballToFace >= 100)
        s << " currentBall=" << b.currentBall;
    // Run rate 6..17 per over.
    if (b.runsToMake < b.ballToFace || b.runsToMake > 17 * b.ballToFace / 6) s << " runsToMake=" << b.runsToMake;
    if (b.currentRun < 0 || b.currentRun > 200) s << " currentRun=" << b.currentRun;
    int maxWicket = tag == CM::QUICK_CHALLENGE ? 6 : 7;
    if (b.currentWicket < 0 || b.currentWicket > maxWicket) s << " currentWicket=" << b.currentWicket;
    if (b.battingTeamId != user || b.bowlingTeamId != other) s << " teams";
    if (b.isTournament != (tag == CM::IPL) || b.isComplete || b.challengeID != tag) s << " flags";
    // A first innings has no opponent score yet, so all three of its figures are 0. In a chase the
    // opponent has batted its full 120 balls and lost 3 to 8 wickets for 120 to 340 runs.
    if (b.isFirstInnings) {
        if (b.oppRun || b.oppBall || b.oppWicket) s << " first-innings opponent not 0/0/0";
    } else if (b.oppBall != 120 || b.oppWicket < 3 || b.oppWicket > 8 || b.oppRun < 120 || b.oppRun > 340) {
        s << " chase " << b.oppRun << "/" << b.oppWicket << " in " << b.oppBall;
    }
    return s.str();
}

// By default the match is in progress at 50 for 2 after 30 balls. The opponent's figures stay at
// their defaults, as the counting tests don't use them.
Bundle Record(int ballToFace, int runsToMake, int currentBall = 30, int currentRun = 50, int currentWicket = 2) {
    Bundle b;
    b.ballToFace = ballToFace;
    b.runsToMake = runsToMake;
    b.currentBall = currentBall;
    b.currentRun = currentRun;
    b.currentWicket = currentWicket;
    b.battingTeamId = TeamData::INDIA;
    b.bowlingTeamId = TeamData::NEPAL;
    b.challengeID = CM::QUICK_CHALLENGE;
    return b;
}

TEST_F(ChallengeManagerTest, FreshProcessHasNoChallenge) {
    // With no challenge the counts stand at -1, which no real match can have, but the wickets are
    // 0.
    CM* cm = CM::GetInstance();
    Bundle c = cm->CurrentChallenge();
    EXPECT_EQ(c.challengeID, CM::INVALID_CHALLENGE);
    EXPECT_EQ(c.ballToFace, -1);
    EXPECT_EQ(c.runsToMake, -1);
    EXPECT_EQ(c.currentBall, -1);
    EXPECT_EQ(c.currentRun, -1);
    EXPECT_EQ(c.currentWicket, 0);
    EXPECT_EQ(cm->CurrentChallengeBackUp(), Bundle{});
    EXPECT_EQ(cm->quickChallenge, Bundle{});
    EXPECT_EQ(cm->tournamentChallenge, Bundle{});
    EXPECT_EQ(cm->lastBallRun, -1);
    EXPECT_FALSE(cm->lastBallOut);
    EXPECT_FALSE(cm->isChallengeWon);
}

TEST_F(ChallengeManagerTest, TheSameSeedGivesTheSameChallengeWithThePlayerBatting) {
    struct Case {
        CM::MATCH_TYPE tag;
        TeamData::TEAM_IDS t1, t2, user;
    };
    const Case cases[] = {
        {CM::QUICK_CHALLENGE, TeamData::INDIA, TeamData::AUSTRALIA, TeamData::INDIA},
        {CM::IPL, TeamData::SRH, TeamData::DD, TeamData::DD},  // the player is the second team
    };
    CM* cm = CM::GetInstance();
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            Random::InitState(seed);
            const Bundle first = cm->CreateNewChallenge(0.5f, c.t1, c.t2, c.tag, c.user);
            // The generator's next number stands for how many were drawn. If a second run with the
            // same seed used more or fewer draws, this number would differ even where the records
            // agree.
            const uint32_t next = Random::Engine()();
            Random::InitState(seed);
            ASSERT_EQ(cm->CreateNewChallenge(0.5f, c.t1, c.t2, c.tag, c.user), first) << "seed " << seed;
            ASSERT_EQ(Random::Engine()(), next) << "a different number of draws, seed " << seed;
            // The player's team always bats, whichever place it was passed in, so the other team
            // is the one left over.
            const TeamData::TEAM_IDS other = c.user == c.t1 ? c.t2 : c.t1;
            ASSERT_EQ(RangeViolation(first, c.tag, c.user, other), "") << "seed " << seed;
        }
    }
    // Generating changes nothing.
    EXPECT_EQ(cm->CurrentChallenge().challengeID, CM::INVALID_CHALLENGE);
}

TEST_F(ChallengeManagerTest, QuickChallengeForAPlayerWithNoWins) {
    // W = 0, C = 0.5: run rate 8..10 per over, scoring factor 0.7 and spread 0.8..1.1.
    CM* cm = CM::GetInstance();
    for (int i = 0; i < 5000; ++i) {
        Bundle b = cm->CreateNewChallenge(0.5f, TeamData::ENGLAND, TeamData::INDIA, CM::QUICK_CHALLENGE,
                                          TeamData::ENGLAND);
        // With no wins the wickets down don't vary: it is 1 every time. The balls to face are one
        // to five whole overs.
        ASSERT_EQ(b.currentWicket, 1);
        ASSERT_TRUE(b.ballToFace == 6 || b.ballToFace == 12 || b.ballToFace == 18 || b.ballToFace == 24 ||
                    b.ballToFace == 30)
            << b.ballToFace;
        // Eight to ten an over: for 12 balls that is 16 to 20 runs.
        ASSERT_GE(b.runsToMake, 8 * b.ballToFace / 6);
        ASSERT_LE(b.runsToMake, 10 * b.ballToFace / 6);
        const float overs = b.currentBall / 6.f;
        // The score so far must fit the overs gone. After 30 balls the low end is 0.8 * 5 * 8 *
        // 0.7 = 22.4 and the high end 1.1 * 5 * 10 * 0.7 = 38.5, so 21 to 39 is accepted. The
        // extra run on each side allows for rounding.
        ASSERT_GE(b.currentRun, int(0.8f * overs * 8.f * 0.7f) - 1);
        ASSERT_LE(b.currentRun, int(1.1f * overs * 10.f * 0.7f) + 1);
        if (!b.isFirstInnings) {
            // The same eight to ten an over across the opponent's 20 overs.
            ASSERT_GE(b.oppRun, 160);
            ASSERT_LE(b.oppRun, 200);
        }
    }
}

TEST_F(ChallengeManagerTest, HundredThousandOfEachKindStayInRange) {
    const auto t0 = std::chrono::steady_clock::now();
    CM* cm = CM::GetInstance();
    ProfileManager* profile = ProfileManager::GetInstance();
    for (CM::MATCH_TYPE tag : {CM::QUICK_CHALLENGE, CM::IPL}) {
        int chases = 0, firsts = 0, wickets[11] = {};
        for (int i = 0; i < 100000; ++i) {
            // The loop index sweeps the inputs: every win count from 0 to 10, every team as the
            // player, and for the tournament the difficulty from exactly 0 to exactly 1, since 59
            // / 59 is the last step.
            profile->last10WinCount = i % 11;
            const float C = tag == CM::QUICK_CHALLENGE ? 0.5f : float(i % 60) / 59.f;
            const auto user = static_cast<TeamData::TEAM_IDS>(i % TeamData::TOTAL);
            const auto other = static_cast<TeamData::TEAM_IDS>((i + 3) % TeamData::TOTAL);
            Bundle b = cm->CreateNewChallenge(C, other, user, tag, user);
            std::string bad = RangeViolation(b, tag, user, other);
            ASSERT_TRUE(bad.empty()) << "record " << i << " of kind " << tag << ":" << bad;
            (b.isFirstInnings ? firsts : chases)++;
            // The range check above has already passed, so the opponent's wickets are at most 8
            // and stay inside the array of 11.
            if (!b.isFirstInnings) wickets[b.oppWicket]++;
        }
        // Both innings kinds about half the time, and every opponent wicket count from 3 to 8.
        EXPECT_NEAR(chases / 100000.0, 0.5, 0.01);
        // For 100000 even draws the share normally strays by about 0.0016, so a margin of 0.01 is
        // wide enough not to fail by chance.
        EXPECT_NEAR(firsts / 100000.0, 0.5, 0.01);
        for (int w = 3; w <= 8; ++w) EXPECT_GT(wickets[w], 0) << w;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(secs, 2.0);
}

TEST_F(ChallengeManagerTest, OutOfRangeDifficultyIsClampedAndLogged) {
    CM* cm = CM::GetInstance();
    // NaN is in the list because every comparison with it is false, so a plain test for below 0 or
    // above 1 would let it through.
    for (float c : {-3.f, 7.f, std::nanf("")}) {
        // Cleared for each value, so the message found below was logged for this one and not for
        // the one before.
        Debug::ClearCapture();
        Bundle b = cm->CreateNewChallenge(c, TeamData::KKR, TeamData::MI, CM::IPL, TeamData::KKR);
        EXPECT_TRUE(RangeViolation(b, CM::IPL, TeamData::KKR, TeamData::MI).empty()) << c;
        EXPECT_NE(Debug::Captured().find("outside 0..1"), std::string::npos) << c;
    }
}

TEST_F(ChallengeManagerTest, SettingAndResettingRecords) {
    CM* cm = CM::GetInstance();
    Bundle first = Record(24, 30);
    cm->SetCurActiveChallenge(first);
    EXPECT_EQ(cm->CurrentChallenge(), first);
    EXPECT_EQ(cm->CurrentChallengeBackUp(), first);

    cm->UpdateScore(4, false);
    Bundle played = cm->CurrentChallenge();
    EXPECT_EQ(cm->CurrentChallengeBackUp(), first);  // the backup keeps the match as it began

    // A retry restores the active record from the backup; the backup itself stays.
    cm->SetChallengeData(cm->CurrentChallengeBackUp());
    EXPECT_EQ(cm->CurrentChallenge(), first);
    // Unlike SetCurActiveChallenge, this replaces the active record alone, which is why the backup
    // still equals the first one.
    cm->SetChallengeData(played);
    EXPECT_EQ(cm->CurrentChallenge(), played);
    EXPECT_EQ(cm->CurrentChallengeBackUp(), first);

    // The four left 26 to get, so 30 more wins it with runs over.
    cm->UpdateScore(30, false);
    EXPECT_TRUE(cm->CheckChallengeComplete().isUserWin);
    EXPECT_TRUE(cm->isChallengeWon);
    cm->ResetChallengeData();
    Bundle c = cm->CurrentChallenge();
    EXPECT_EQ(c.challengeID, CM::INVALID_CHALLENGE);
    EXPECT_EQ(c.ballToFace, -1);
    EXPECT_EQ(c.runsToMake, -1);
    EXPECT_EQ(c.currentBall, -1);
    EXPECT_EQ(c.currentRun, -1);
    EXPECT_EQ(c.currentWicket, 0);
    EXPECT_FALSE(c.isComplete);
    EXPECT_FALSE(cm->isChallengeWon);
    EXPECT_EQ(c.battingTeamId, first.battingTeamId);  // only the counts and the kind are cleared
}

TEST_F(ChallengeManagerTest, CountingDeliveries) {
    CM* cm = CM::GetInstance();
    // 12 balls left, 20 runs needed, 61 for 3 after 36 balls. Each delivery moves both sides of
    // the count: one ball fewer to face and one more bowled, with its runs taken off the target
    // and added to the score.
    cm->SetCurActiveChallenge(Record(12, 20, 36, 61, 3));
    cm->UpdateScore(2, false);
    Bundle c = cm->CurrentChallenge();
    EXPECT_EQ(c.ballToFace, 11);
    EXPECT_EQ(c.runsToMake, 18);
    EXPECT_EQ(c.currentBall, 37);
    EXPECT_EQ(c.currentRun, 63);
    EXPECT_EQ(c.currentWicket, 3);
    EXPECT_EQ(cm->lastBallRun, 2);
    EXPECT_FALSE(cm->lastBallOut);

    cm->UpdateScore(1, true);  // run out after a completed run
    c = cm->CurrentChallenge();
    EXPECT_EQ(c.currentWicket, 4);
    EXPECT_EQ(c.currentRun, 64);
    EXPECT_TRUE(cm->lastBallOut);
    // 20 less 2 and 1 leaves 17, from 12 less 2 balls. The static form below gives the same
    // sentence for any record passed in.
    EXPECT_EQ(cm->GetChallengeString(), "Score 17 runs from 10 balls");
    EXPECT_EQ(CM::GetChallengeString(Record(78, 221)), "Score 221 runs from 78 balls");
    EXPECT_EQ(cm->GetBattingTeamID(), TeamData::INDIA);
}

TEST_F(ChallengeManagerTest, HowAChallengeEnds) {
    struct Case {
        const char* what;
        Bundle start;
        std::vector<std::pair<int, bool>> balls;
        bool over, won;
        int runsLeft;
    };
    // Reaching the target wins whatever else happens on that ball, so the tenth wicket with the
    // last run is still a win. Otherwise the match is lost when the balls or the wickets run out.
    // Runs beyond the target are dropped: 3 needed and a six leaves 0, not -3.
    const Case cases[] = {
        {"more than needed leaves 0", Record(10, 3), {{6, false}}, true, true, 0},
        {"exact runs on the last ball", Record(2, 5), {{1, false}, {4, false}}, true, true, 0},
        {"balls run out", Record(2, 5), {{1, false}, {3, false}}, true, false, 1},
        {"tenth wicket with runs needed", Record(6, 9, 30, 50, 9), {{0, true}}, true, false, 9},
        {"target reached as the tenth wicket falls", Record(6, 1, 30, 50, 9), {{1, true}}, true, true, 0},
        {"still going", Record(6, 9, 30, 50, 8), {{0, true}, {2, false}}, false, false, 7},
    };
    for (const Case& k : cases) {
        // Reset first and fetch after, so each case starts on a new manager and holds no pointer
        // to the old one.
        ChallengeManager::ResetForTests();
        CM* cm = CM::GetInstance();
        cm->SetCurActiveChallenge(k.start);
        for (auto [runs, out] : k.balls) cm->UpdateScore(runs, out);
        CM::ResultBundle r = cm->CheckChallengeComplete();
        // isValid tells whether the match is over. While it is false, isUserWin is false too and
        // says nothing about a loss.
        EXPECT_EQ(r.isValid, k.over) << k.what;
        EXPECT_EQ(r.isUserWin, k.won) << k.what;
        EXPECT_EQ(r.challengeData, cm->CurrentChallenge()) << k.what;
        EXPECT_EQ(r.challengeData.runsToMake, k.runsLeft) << k.what;
    }

    // The tournament flag comes from the record.
    CM* cm = CM::GetInstance();
    Bundle t = Record(6, 10);
    t.isTournament = true;
    cm->SetCurActiveChallenge(t);
    EXPECT_TRUE(cm->CheckChallengeComplete().isTournament);
}

TEST_F(ChallengeManagerTest, ReversingTheLastBallRestoresEveryCount) {
    struct Case {
        const char* what;
        int runs;
        bool out;
    };
    const Case cases[] = {{"a dot", 0, false}, {"a four", 4, false}, {"a wicket", 0, true},
                          {"a run out after two", 2, true}, {"a six when two were needed", 6, false}};
    for (const Case& k : cases) {
        ChallengeManager::ResetForTests();
        CM* cm = CM::GetInstance();
        // After the first single, 2 runs are needed. A six takes that to 0, and adding 6 back
        // would give 6, so the earlier need has to be restored and not worked out from the ball's
        // runs.
        Bundle start = Record(12, 3, 23, 70, 4);
        cm->SetCurActiveChallenge(start);
        cm->UpdateScore(1, false);
        Bundle before = cm->CurrentChallenge();
        cm->UpdateScore(k.runs, k.out);
        cm->ReverseLastBall();
        EXPECT_EQ(cm->CurrentChallenge(), before) << k.what;
        // The same ball cannot be taken back twice.
        cm->ReverseLastBall();
        // Only one ball can be undone. The single before it stays counted, however often the call
        // is repeated.
        EXPECT_EQ(cm->CurrentChallenge(), before) << k.what;
        EXPECT_EQ(cm->lastBallRun, k.runs) << "the last-ball memory stays, " << k.what;
    }
}

TEST_F(ChallengeManagerTest, ReversingAfterAnOverBringsTheOverBack) {
    CM* cm = CM::GetInstance();
    cm->SetCurActiveChallenge(Record(12, 30, 23, 70, 4));
    cm->UpdateScore(1, false);
    EXPECT_EQ(cm->CurrentChallenge().currentBall, 24);  // 4.0 overs
    cm->ReverseLastBall();
    EXPECT_EQ(cm->CurrentChallenge().currentBall, 23);  // 3.5 overs
}

// A ball can be taken back only from the match it was bowled in. Both ways of putting in a record,
// SetCurActiveChallenge and SetChallengeData, forget the last ball. Without that, a four and a
// wicket from the old match would come off the new one.
TEST_F(ChallengeManagerTest, NothingToReverseWithoutACountedBall) {
    CM* cm = CM::GetInstance();
    // Before any ball of the process.
    Bundle start = Record(12, 30);
    cm->SetCurActiveChallenge(start);
    cm->ReverseLastBall();
    EXPECT_EQ(cm->CurrentChallenge(), start);
    EXPECT_NE(Debug::Captured().find("no delivery to take back"), std::string::npos);

    // A ball of the previous match is not taken off a newly chosen one, nor off a retry.
    cm->UpdateScore(4, true);
    Bundle next = Record(18, 25, 12, 20, 1);
    cm->SetCurActiveChallenge(next);
    cm->ReverseLastBall();
    EXPECT_EQ(cm->CurrentChallenge(), next);
    cm->UpdateScore(4, true);
    cm->SetChallengeData(cm->CurrentChallengeBackUp());
    cm->ReverseLastBall();
    EXPECT_EQ(cm->CurrentChallenge(), next);
}

}  // namespace

namespace {

TEST_F(ChallengeManagerTest, BallByBallRowHasOneMarkPerBallAndLosesATakenBackBall) {
    ChallengeManager::ResetForTests();
    CM* cm = CM::GetInstance();
    cm->SetCurActiveChallenge(Record(12, 40));
    // A wicket is shown as W whatever runs came with it, so the run-out for two looks the same in
    // the row as the one for nothing. The runs are still kept in the mark.
    const std::pair<int, bool> balls[] = {{0, false}, {1, false}, {4, false}, {6, false},
                                          {0, true},  {2, true},  {3, false}, {5, false}};
    for (auto [runs, out] : balls) cm->UpdateScore(runs, out);
    EXPECT_EQ(cm->ballByBall.Row(), ". 1 4 6 W W 3 5");
    EXPECT_EQ(cm->ballByBall.balls[5].runs, 2) << "a run-out keeps the runs completed";
    EXPECT_EQ(cm->ballByBall.balls[2].kind, BallMark::FOUR);
    EXPECT_EQ(cm->ballByBall.balls[3].kind, BallMark::SIX);

    cm->ReverseLastBall();
    cm->ReverseLastBall();  // refused: only one ball comes back
    // Only the last ball, the five, has gone; the three stays because the second call was refused.
    // The argument is what goes between the marks, here nothing.
    EXPECT_EQ(cm->ballByBall.Row(""), ".146WW3");

    // Where a hit ball went rides along with its mark.
    BallMark where;
    where.hit = true;
    where.angle = 30;
    where.reach = 1;
    // The mark passed in has no kind. The manager works it out from the runs, so the stored one
    // reads FOUR, with the angle as given.
    cm->UpdateScore(4, false, &where);
    const BallMark& last = cm->ballByBall.balls.back();
    EXPECT_TRUE(last.hit);
    EXPECT_EQ(last.angle, 30);
    EXPECT_EQ(last.kind, BallMark::FOUR);
    // A ball counted without a mark keeps hit false, so it has no place on the wagon wheel.
    EXPECT_FALSE(cm->ballByBall.balls.front().hit);

    // A new match, or a retry from the backup, starts an empty row.
    cm->SetChallengeData(cm->CurrentChallengeBackUp());
    EXPECT_TRUE(cm->ballByBall.Empty());
    cm->UpdateScore(1, false);
    cm->SetCurActiveChallenge(Record(6, 10));
    EXPECT_EQ(cm->ballByBall.Count(), 0);
}

}  // namespace
