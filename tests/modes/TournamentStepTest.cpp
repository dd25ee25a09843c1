// The bracket's rules as a function of the table: one result of the player's, with the
// computer's results drawn from fixed numbers, and nothing read from or written to the saves.
#include <gtest/gtest.h>

#include "ModesTest.h"
#include "modes/IPLTournament.h"

namespace {

using T = IPLTournament;
using TD = TeamData;

// Each test hands T::Step a hand-built tournament table, one result for KKR and a set of fixed
// draws, then checks the returned StepResult and the table that Step has changed. The tables are
// plain values: Playoffs makes one with the league behind it, and the later rounds are copies of
// an earlier table with more places filled. What counts as the player's match follows from where
// KKR stands in the pairs and from LastLeagueMatchIndex, so these must agree with each other.
class TournamentStepTest : public ModesTest {
protected:
    // Every draw lands at `share` of its range.
    static T::Draws Fixed(float share) {
        // The whole-number draw stays within a to b - 1: with share 0.25 over 0 to 100 it gives
        // int(0.25 * 99) = 24. The second draw is for floats and gives 0.25 over 0 to 1.
        return {[share](int a, int b) { return a + int(share * float(b - 1 - a)); },
                [share](float a, float b) { return a + share * (b - a); }};
    }
    // KKR's tournament with the league played and the playoffs drawn as given.
    static T Playoffs(T::Pair q1, T::Pair e1, int lastPlayed) {
        // Both indexes get the same value, so no match lies decided beyond the last one played.
        // Q2Teams and FinalTeams keep their defaults.
        T t;
        t.teamId = TD::KKR;
        t.LastLeagueMatchIndex = lastPlayed;
        t.UpdatedIndex = lastPlayed;
        t.Q1Teams = q1;
        t.E1Teams = e1;
        return t;
    }
};

TEST_F(TournamentStepTest, EachPlayoffResultLeadsToTheNextMatchOrTheFinish) {
    struct Case {
        const char* what;
        T table;
        bool win;
        bool goesOn;
        int next;
        bool finished;
        T::FINISH_STATE finish;
        bool champion;
    };
    const T q1 = Playoffs({TD::KKR, TD::MI}, {TD::CSK, TD::RCB}, 55);
    const T e1 = Playoffs({TD::MI, TD::CSK}, {TD::KKR, TD::RCB}, 55);
    // KKR comes here by way of the eliminator. CSK already holds one place in the final, and NONE
    // keeps the other open for the winner of this match.
    T q2 = e1;
    q2.Q2Teams = {TD::MI, TD::KKR};
    q2.FinalTeams = {TD::CSK, TD::NONE};
    q2.LastLeagueMatchIndex = T::ELIMINATOR;
    q2.UpdatedIndex = T::QUALIFIER_2 - 1;
    T final = q2;
    final.FinalTeams = {TD::CSK, TD::KKR};
    final.LastLeagueMatchIndex = T::QUALIFIER_2;
    final.UpdatedIndex = T::FINAL - 1;
    const Case cases[] = {
        {"qualifier 1 won: straight to the final", q1, true, true, T::FINAL, false, T::CHAMPION, false},
        {"qualifier 1 lost: qualifier 2 next", q1, false, true, T::QUALIFIER_2, false, T::CHAMPION, false},
        {"eliminator won: qualifier 2 next", e1, true, true, T::QUALIFIER_2, false, T::CHAMPION, false},
        {"eliminator lost: out", e1, false, false, T::NO_MATCH, true, T::E1_LOST, false},
        {"qualifier 2 won: the final next", q2, true, true, T::FINAL, false, T::CHAMPION, false},
        {"qualifier 2 lost: out", q2, false, false, T::NO_MATCH, true, T::Q2_LOST, false},
        {"the final won", final, true, false, T::NO_MATCH, true, T::CHAMPION, true},
        {"the final lost", final, false, false, T::NO_MATCH, true, T::RUNNER_UP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Step writes to the table it is given, so it gets a copy of the const row.
        T t = c.table;
        T::Draws draws = Fixed(0.25f);
        const T::StepResult r = T::Step(t, TD::KKR, c.win, draws);
        EXPECT_EQ(r.kind, T::StepResult::APPLIED);
        EXPECT_EQ(r.goesOn, c.goesOn);
        // The rows that end the tournament hold NO_MATCH, and next is compared only when play goes
        // on. In the same way finish is read only in finished rows, so CHAMPION in the others
        // means nothing.
        if (c.goesOn) EXPECT_EQ(r.next, c.next);
        EXPECT_EQ(t.isCompletePlaying, c.finished);
        if (c.finished) {
            EXPECT_EQ(t.FinishState, c.finish);
            // Even when KKR goes out in the eliminator, the remaining matches are decided at once,
            // up to the final, and a champion is named.
            EXPECT_EQ(t.UpdatedIndex, T::FINAL);
            EXPECT_NE(t.Champion, TD::NONE);
        }
        EXPECT_EQ(r.championNow, c.champion);
        if (c.champion) EXPECT_EQ(t.Champion, TD::KKR);
        // The player's next match holds the player's team.
        if (c.goesOn) {
            const T::Pair next = t.TeamsOfMatch(r.next);
            EXPECT_TRUE(next[0] == TD::KKR || next[1] == TD::KKR);
        }
    }
}

TEST_F(TournamentStepTest, ALeagueResultCountsTheMatchDecidesTheOthersUpToTheNextAndTouchesNoSave) {
    T t;
    t.teamId = TD::KKR;
    T::Draws draws = Fixed(0.25f);  // every computer match goes to its first listed team
    const int first = t.NextMatchAfter(-1);
    t.UpdatedIndex = first - 1;  // as opening the tournament leaves it: decided up to the player's match
    const T::StepResult r = T::Step(t, TD::KKR, true, draws);
    ASSERT_EQ(r.kind, T::StepResult::APPLIED);
    EXPECT_TRUE(r.goesOn);
    EXPECT_EQ(r.next, t.NextMatchAfter(first));
    EXPECT_EQ(t.LastLeagueMatchIndex, first);
    EXPECT_EQ(t.UpdatedIndex, r.next - 1);
    EXPECT_EQ(t.MatchWon[TD::KKR], 1);
    int played = 0;
    for (int n : t.MatchPlayed) played += n;
    // Each match adds one to two teams. If first were 0 and the next match 7, matches 0 to 6 would
    // give 14. Matches before first add nothing, since UpdatedIndex was set by hand.
    EXPECT_EQ(played, 2 * (r.next - first)) << "the player's match and every one before his next";
    EXPECT_FALSE(PlayerPrefs::HasKey("updatedIndex0"));
    EXPECT_FALSE(PlayerPrefs::HasKey("LastLeagueMatchIndex0"));
}

TEST_F(TournamentStepTest, AFinishedTournamentOrATeamOutOfThePlayoffsTakesNoResult) {
    T done = Playoffs({TD::MI, TD::CSK}, {TD::KKR, TD::RCB}, 55);
    done.isCompletePlaying = true;
    // RR stands where KKR did, so KKR is in neither pair while the tournament is still open. In
    // the table above KKR does have a match, which leaves isCompletePlaying as the reason for its
    // refusal.
    T out = Playoffs({TD::MI, TD::CSK}, {TD::RR, TD::RCB}, 55);
    T::Draws draws = Fixed(0.5f);
    const T before = out;
    EXPECT_EQ(T::Step(done, TD::KKR, true, draws).kind, T::StepResult::ALREADY_FINISHED);
    EXPECT_EQ(T::Step(out, TD::KKR, true, draws).kind, T::StepResult::NOT_IN_PLAY);
    EXPECT_EQ(out.LastLeagueMatchIndex, before.LastLeagueMatchIndex);
    EXPECT_EQ(out.MatchPlayed, before.MatchPlayed);
}

}  // namespace
