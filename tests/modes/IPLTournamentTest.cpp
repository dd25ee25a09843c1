/*
 * Drives the tournament singleton through openings and reported results, then compares its
 * in-memory table and playoff pairs with the stored preference keys and with the challenge
 * prepared for the player. InitTournament opens or reloads a team's tournament, UpdateResult
 * applies one result of the player and decides the other matches up to the player's next one, and
 * the helpers loop over these two calls. The singleton, the preferences store and the random
 * stream are shared state, so a case that starts over has to reset them in step. Keys end in the
 * id of the player's team, which lets sixteen tournaments be stored side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "ModesTest.h"
#include "modes/IPLTournament.h"

namespace {

using T = IPLTournament;
using TD = TeamData;
using CM = ChallengeManager;

// Fixture that adds the tournament singleton to the mode objects dropped around each case. Its
// static helpers work on that one shared instance, so they can be mixed freely with direct calls
// inside a test.
class IPLTournamentTest : public ModesTest {
protected:
    void SetUp() override {
        IPLTournament::ResetForTests();
        ModesTest::SetUp();
    }
    void TearDown() override {
        IPLTournament::ResetForTests();
        ModesTest::TearDown();
    }

    static T* Tour() { return T::GetInstance(); }

    // The schedule index of the match the player plays next (60 when none is left).
    static int CurrentMatch() {
        // LastLeagueMatchIndex is the player's last league match, -1 before the first, so a new
        // KKR tournament gives 2. Once the search runs past the league, the answer comes from the
        // playoff lookup, whose negative result is turned into NO_MATCH. That keeps comparisons
        // with LAST_LEAGUE_MATCH valid in every state.
        T* t = Tour();
        int n = t->NextMatchAfter(t->LastLeagueMatchIndex);
        if (n <= T::LAST_LEAGUE_MATCH) return n;
        int p = t->PlayoffMatchOfUser();
        return p < 0 ? T::NO_MATCH : p;
    }

    // Opens the tournament of `team` and plays it to its end, the player winning a match
    // when decide(match index) says so. Each result goes through UpdateResult as the
    // challenge-end screen hands it on; check() runs after every one.
    static void PlayOut(TD::TEAM_IDS team, const std::function<bool(int)>& decide,
                        const std::function<void()>& check = {}) {
        Tour()->InitTournament(team);
        // A player has at most 14 league matches and three playoffs (eliminator, qualifier 2,
        // final), 17 results in all. The guard of 40 only stops a tournament that makes no
        // progress, and the assertion after the loop then reports it.
        for (int guard = 0; guard < 40 && !Tour()->TournamentComplete(); ++guard) {
            Tour()->UpdateResult(team, decide(CurrentMatch()));
            // An omitted check is an empty std::function, which tests false here; calling it would
            // throw.
            if (check) check();
        }
        ASSERT_TRUE(Tour()->TournamentComplete());
    }

    // Plays the league of `team` (the player's results from `pick`) and stops at the player's
    // first playoff match, or at the end when the team did not qualify.
    static void PlayLeague(TD::TEAM_IDS team, const std::function<bool(int)>& pick) {
        Tour()->InitTournament(team);
        // Completion is tested before the next match is looked up, because the call that applies
        // the last league match also finishes the tournament for a team outside the top four.
        while (!Tour()->TournamentComplete() && CurrentMatch() <= T::LAST_LEAGUE_MATCH)
            Tour()->UpdateResult(team, pick(CurrentMatch()));
    }

    // Seeds until the player's team ends the league at one of these places (1-based).
    static void PlayLeagueToPlace(TD::TEAM_IDS team, std::set<int> places) {
        // The seed feeds both the engine's stream, which decides the other teams' matches, and the
        // coin for the player's results, so an attempt can be repeated exactly. On success the
        // helper returns with that tournament still open for the test to go on with.
        for (uint32_t seed = 1; seed < 400; ++seed) {
            IPLTournament::ResetForTests();
            // Without clearing the store, InitTournament would load the progress of the previous
            // attempt instead of starting a new league.
            PlayerPrefs::DeleteAll();
            Random::InitState(seed);
            std::mt19937 coin(seed);
            PlayLeague(team, [&](int) { return coin() % 2 == 0; });
            auto order = Tour()->GetLeagueTeamOrder();
            // Turns the position in the table into a place counted from 1: a team found at
            // order[4] is fifth. A team missing from the order would get place 9 and match none of
            // the wanted places.
            int place = int(std::find(order.begin(), order.end(), team) - order.begin()) + 1;
            if (places.count(place)) return;
        }
        // FAIL returns from this helper only, so the calling test still runs its remaining lines
        // and may report further failures.
        FAIL() << "no seed put the team at the wanted place";
    }

    static int Int(const std::string& key, int def = 0) { return PlayerPrefs::GetInt(key, def); }
    static std::string Tid(int t) { return std::to_string(t); }

    // The stored table of the tournament of `tid` adds up: played = won + lost,
    // points = 2 x won, and the results applied so far are the first `applied` league matches.
    static void ExpectStoredTableAddsUp(int tid, int applied) {
        // One decided match adds one win and two appearances, so the sums over the eight slots
        // must be `applied` and 2 x `applied`. After matches 0 and 1, for example, the table holds
        // 2 wins and 4 appearances. A missing key reads as 0, so an untouched table passes with
        // `applied` 0.
        int played = 0, won = 0;
        for (int s = 0; s < 8; ++s) {
            int p = Int(T::StatKey("MatchPlayed", s, tid)), w = Int(T::StatKey("MatchWon", s, tid));
            int l = Int(T::StatKey("MatchLost", s, tid)), pt = Int(T::StatKey("TotalPoint", s, tid));
            ASSERT_EQ(p, w + l) << T::StatKey("MatchPlayed", s, tid);
            ASSERT_EQ(pt, 2 * w) << T::StatKey("TotalPoint", s, tid);
            played += p;
            won += w;
        }
        ASSERT_EQ(won, applied) << "tournament " << tid;
        ASSERT_EQ(played, 2 * applied) << "tournament " << tid;
    }
};

// Eight teams form 28 pairs; meeting twice gives 56 matches and 112 appearances, 14 for each team.
TEST_F(IPLTournamentTest, ScheduleHasEveryPairTwiceAndFourteenMatchesPerTeam) {
    std::map<std::pair<int, int>, int> pairs;
    std::array<int, 8> perTeam{};
    for (const auto& m : Tour()->LeagueMatchesIPL) {
        // Ordering the two ids counts home and away meetings under one pair, so 0-3 and 3-0 share
        // an entry.
        pairs[{std::min(m[0], m[1]), std::max(m[0], m[1])}]++;
        perTeam[m[0]]++;
        perTeam[m[1]]++;
    }
    EXPECT_EQ(pairs.size(), 28u);
    for (auto& [p, n] : pairs) EXPECT_EQ(n, 2) << p.first << "-" << p.second;
    for (int n : perTeam) EXPECT_EQ(n, 14);
    // The national schedule is the same list with 8 added to both ids. Slot s of either league
    // therefore has the same fixtures, which later cases use when they expect match 2 for slot 3.
    for (int i = 0; i < 56; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_EQ(Tour()->LeagueMatchesCountry[i][j], Tour()->LeagueMatchesIPL[i][j] + 8);
    EXPECT_EQ(Tour()->LeagueMatchesIPL[2], (T::Pair{TD::KKR, TD::RCB}));
    EXPECT_EQ(Tour()->LeagueMatchesIPL[55], (T::Pair{TD::CSK, TD::KXIP}));
}

// The tournament id also selects the names: slot 3 under id 11 is SA, while slot 0 under id 3 is
// KKR. In a pair key the position comes before the id and is a single digit, 0 or 1, so
// "Q2Teams112" can only mean position 1 of tournament 12.
TEST_F(IPLTournamentTest, KeysAreComposedWithoutSeparators) {
    EXPECT_EQ(T::StatKey("MatchPlayed", 0, 3), "KKRMatchPlayed3");
    EXPECT_EQ(T::StatKey("AvgRR", 3, 11), "SAAvgRR11");
    EXPECT_EQ(T::PairKey("Q2Teams", 1, 12), "Q2Teams112");
    EXPECT_EQ(T::PairKey("Q2Teams", 0, 12), "Q2Teams012");
}

// The first opening for KKR decides matches 0 (MI-CSK) and 1 (KXIP-DD) with two draws each
// and prepares match 2 against RCB with difficulty 2/59; replayed draw by draw.
TEST_F(IPLTournamentTest, FirstOpeningForKkrDecidesTwoMatchesAndPreparesRcb) {
    Tour()->InitTournament(TD::KKR);

    // Rewinds the stream to the seed the fixture used, so the draws below repeat those made inside
    // InitTournament. The order within a match matters: first the integer that picks the winner,
    // then the float that sets the margin.
    Random::InitState(1);
    std::array<float, 8> rr{};
    std::array<int, 8> won{}, lost{};
    for (auto [a, b] : {std::pair{1, 2}, std::pair{5, 4}}) {
        int r = Random::Range(0, 100);
        float x = Random::Range(0.01f, 1.5f);
        int w = r < 50 ? a : b, l = r < 50 ? b : a;
        won[w]++, lost[l]++;
        // The new figure is the mean of the old one and the margin, added for the winner and
        // subtracted for the loser. These four teams start from 0, so a margin of 0.6 gives 0.3
        // and -0.3, and the drawn range of 0.01 to 1.5 gives the bounds checked below.
        rr[w] = (x + rr[w]) * 0.5f;
        rr[l] = (rr[l] - x) * 0.5f;
        EXPECT_GE(rr[w], 0.005f);
        EXPECT_LE(rr[w], 0.75f);
        EXPECT_GE(rr[l], -0.75f);
        EXPECT_LE(rr[l], -0.005f);
    }
    // Has to follow the two replayed matches, because the challenge is created at this point of
    // the stream. Calling it earlier would compare it against different draws.
    CM::ChallengeDataBundle expected =
        CM::GetInstance()->CreateNewChallenge(2.f / 59.f, TD::KKR, TD::RCB, CM::IPL, TD::KKR);

    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(Tour()->MatchPlayed[s], won[s] + lost[s]) << s;
        EXPECT_EQ(Tour()->MatchWon[s], won[s]) << s;
        EXPECT_EQ(Tour()->TotalPoint[s], 2 * won[s]) << s;
        EXPECT_FLOAT_EQ(Tour()->AvgRR[s], rr[s]) << s;
        EXPECT_EQ(Int(T::StatKey("MatchWon", s, 0)), won[s]);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(T::StatKey("AvgRR", s, 0)), rr[s]);
    }
    // Records the last match decided, here 1, while LastLeagueMatchIndex stays -1 as the player
    // has not played yet. The default of -9 tells a stored -1 from a missing key.
    EXPECT_EQ(Int("updatedIndex0", -9), 1);
    EXPECT_EQ(Tour()->LastLeagueMatchIndex, -1);
    EXPECT_EQ(CM::GetInstance()->tournamentChallenge, expected);
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge(), expected);
    EXPECT_EQ(CM::GetInstance()->CurrentChallengeBackUp(), expected);
    EXPECT_EQ(expected.battingTeamId, TD::KKR);
    EXPECT_EQ(expected.bowlingTeamId, TD::RCB);
    EXPECT_TRUE(expected.isTournament);
    EXPECT_FALSE(Tour()->TournamentComplete());
    EXPECT_EQ(Tour()->UserTeam(), TD::KKR);
}

// MI plays match 0, so there is nothing to decide beforehand: the stored index stays -1 and the
// challenge takes the first draws of the stream, with difficulty 0.
TEST_F(IPLTournamentTest, FirstOpeningForMiDecidesNothing) {
    Tour()->InitTournament(TD::MI);
    Random::InitState(1);
    auto expected = CM::GetInstance()->CreateNewChallenge(0.f, TD::MI, TD::CSK, CM::IPL, TD::MI);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(Tour()->MatchPlayed[s], 0);
    EXPECT_EQ(Int("updatedIndex1", -9), -1);
    EXPECT_EQ(CM::GetInstance()->tournamentChallenge, expected);
    // Opening it again prepares the same match anew and decides nothing more.
    Tour()->InitTournament(TD::MI);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(Tour()->MatchPlayed[s], 0);
    // Only the opponent is compared this time, since the second opening continues further along
    // the random stream and may draw a different challenge.
    EXPECT_EQ(CM::GetInstance()->tournamentChallenge.bowlingTeamId, TD::CSK);
}

// After each league result the matches up to the player's next one are decided, never the
// player's own; the league ends with 14 matches each, 56 wins and points twice the wins.
TEST_F(IPLTournamentTest, LeagueAddsUpAfterEveryResult) {
    std::mt19937 coin(7);
    Tour()->InitTournament(TD::RCB);
    int played = 0;
    while (CurrentMatch() <= T::LAST_LEAGUE_MATCH) {
        const int m = CurrentMatch();
        auto teams = Tour()->LeagueMatches[m];
        ASSERT_TRUE(teams[0] == TD::RCB || teams[1] == TD::RCB);
        const int rcbBefore = Tour()->MatchPlayed[TD::RCB];
        Tour()->UpdateResult(TD::RCB, coin() % 2 == 0);
        ++played;
        // A rise of exactly one shows that the matches decided along with the result do not
        // include one of the player's own.
        EXPECT_EQ(Tour()->MatchPlayed[TD::RCB], rcbBefore + 1);
        EXPECT_EQ(Tour()->LastLeagueMatchIndex, m);
        // After the league the next match is a playoff or NO_MATCH, all above 55, and is cut to
        // 56, which skips the check below. Within the league `next` equals the number of matches
        // decided: with match 2 next, matches 0 and 1 are in the table and the stored index is 1.
        const int next = std::min(CurrentMatch(), 56);
        if (next <= T::LAST_LEAGUE_MATCH) {
            ExpectStoredTableAddsUp(3, next);
            EXPECT_EQ(Int("updatedIndex3"), next - 1);
        }
    }
    EXPECT_EQ(played, 14);
    ExpectStoredTableAddsUp(3, 56);
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(Tour()->MatchPlayed[s], 14) << s;
        EXPECT_EQ(Tour()->TotalPoint[s], 2 * Tour()->MatchWon[s]);
    }
}

TEST_F(IPLTournamentTest, TeamOutsideTheTopFourFinishesInTheSameCall) {
    PlayLeagueToPlace(TD::DD, {5});
    // PlayLeague stopped after the call that applied the last league match.
    EXPECT_TRUE(Tour()->TournamentComplete());
    EXPECT_EQ(Tour()->GetUserFinishState(), T::LEAGUE_STAGE);
    // This key marks the tournament as finished, not as won by the player: DD came fifth and it is
    // still 1. The champion is kept apart, under the key with "WonTeam" in its name.
    EXPECT_EQ(Int("plTournamentWon4"), 1);
    // The remaining playoffs were decided without the player in that same call, which takes the
    // index to 59, the final.
    EXPECT_EQ(Int("updatedIndex4"), 59);
    EXPECT_EQ(Tour()->LastLeagueMatchIndex, 54);  // DD's last league match: 4-1
    auto order = Tour()->GetLeagueTeamOrder();
    // The first two of the table meet in qualifier 1, the third and fourth in the eliminator. With
    // DD fifth, its id must not turn up in any playoff pair.
    EXPECT_EQ(Tour()->Q1Teams, (T::Pair{order[0], order[1]}));
    EXPECT_EQ(Tour()->E1Teams, (T::Pair{order[2], order[3]}));
    for (const T::Pair& p : {Tour()->Q1Teams, Tour()->E1Teams, Tour()->Q2Teams, Tour()->FinalTeams}) {
        EXPECT_NE(p[0], TD::NONE);
        EXPECT_NE(p[1], TD::NONE);
        EXPECT_NE(p[0], TD::DD);
        EXPECT_NE(p[1], TD::DD);
    }
    const TD::TEAM_IDS champ = Tour()->GetWinnerTeam();
    EXPECT_TRUE(champ == Tour()->FinalTeams[0] || champ == Tour()->FinalTeams[1]);
    // Nothing more is taken: a further result changes nothing.
    const int champKey = Int("plTournamentWonTeam4");
    EXPECT_FALSE(Tour()->UpdateResult(TD::DD, true));
    EXPECT_EQ(Int("plTournamentWonTeam4"), champKey);
    // Opening it again reports it finished and keeps the table.
    const auto won = Tour()->MatchWon;
    // Reopening a finished tournament loads it as it stands; starting over takes an explicit
    // ResetTournamentForTeam.
    Tour()->InitTournament(TD::DD);
    EXPECT_TRUE(Tour()->TournamentComplete());
    EXPECT_EQ(Tour()->MatchWon, won);
}

// Win all league matches: first in the table, qualifier 1, then the final (no qualifier 2).
TEST_F(IPLTournamentTest, WinningQualifierOneGoesStraightToTheFinal) {
    for (bool winFinal : {true, false}) {
        SCOPED_TRACE(winFinal);
        IPLTournament::ResetForTests();
        PlayerPrefs::DeleteAll();
        // Fourteen wins guarantee first place, because the other teams have each lost twice to CSK
        // and can reach 12 wins at most.
        PlayLeague(TD::CSK, [](int) { return true; });
        ASSERT_EQ(CurrentMatch(), T::QUALIFIER_1);
        EXPECT_EQ(Tour()->Q1Teams[0], TD::CSK);
        EXPECT_EQ(Int("Q1Teams02"), TD::CSK);
        EXPECT_EQ(Int("updatedIndex2"), 55);
        // Taken by reference, so the later checks read the challenge that UpdateResult has
        // prepared by then, not a copy from before qualifier 1.
        auto& tc = CM::GetInstance()->tournamentChallenge;
        EXPECT_EQ(tc.battingTeamId, TD::CSK);
        EXPECT_EQ(tc.bowlingTeamId, Tour()->Q1Teams[1]);
        const TD::TEAM_IDS q1Loser = Tour()->Q1Teams[1];

        // UpdateResult returns true while the player has another match to play. Here one call
        // applies qualifier 1 and decides the eliminator and qualifier 2, which moves the stored
        // index from 55 to 58.
        EXPECT_TRUE(Tour()->UpdateResult(TD::CSK, true));
        EXPECT_EQ(CurrentMatch(), T::FINAL);
        EXPECT_EQ(Tour()->FinalTeams[0], TD::CSK);
        // Positions in the pairs are fixed: the loser of qualifier 1 takes position 0 of qualifier
        // 2 and the winner of the eliminator position 1. The final has the winner of qualifier 1
        // at 0 and the winner of qualifier 2 at 1.
        EXPECT_EQ(Tour()->Q2Teams[0], q1Loser);
        EXPECT_TRUE(Tour()->Q2Teams[1] == Tour()->E1Teams[0] || Tour()->Q2Teams[1] == Tour()->E1Teams[1]);
        EXPECT_TRUE(Tour()->FinalTeams[1] == Tour()->Q2Teams[0] || Tour()->FinalTeams[1] == Tour()->Q2Teams[1]);
        EXPECT_EQ(Int("updatedIndex2"), 58);
        EXPECT_EQ(Int("FinalTeams12"), Tour()->FinalTeams[1]);
        EXPECT_EQ(tc.bowlingTeamId, Tour()->FinalTeams[1]);
        EXPECT_FALSE(Tour()->TournamentComplete());

        const TD::TEAM_IDS finalOpp = Tour()->FinalTeams[1];
        EXPECT_FALSE(Tour()->UpdateResult(TD::CSK, winFinal));
        EXPECT_TRUE(Tour()->TournamentComplete());
        EXPECT_EQ(Tour()->GetUserFinishState(), winFinal ? T::CHAMPION : T::RUNNER_UP);
        EXPECT_EQ(Tour()->GetWinnerTeam(), winFinal ? TD::CSK : finalOpp);
        EXPECT_EQ(Int("plTournamentWon2"), 1);
    }
}

// The tournament pages name the player's next match: its number in the league, then the stage.
TEST_F(IPLTournamentTest, NextMatchStageCountsTheLeagueThenNamesThePlayoff) {
    EXPECT_EQ(Tour()->NextMatchStageText(), "");  // no tournament open
    Tour()->InitTournament(TD::CSK);
    for (int n = 1; n <= 14; ++n) {
        ASSERT_EQ(Tour()->NextMatchStageText(), "Match " + std::to_string(n) + " of 14");
        Tour()->UpdateResult(TD::CSK, n % 3 != 0);
    }
    // Through as one of the top two (won 10 of 14), or to the eliminator.
    const std::string firstPlayoff = Tour()->NextMatchStageText();
    ASSERT_TRUE(firstPlayoff == "Qualifier 1" || firstPlayoff == "Eliminator") << firstPlayoff;
    // Both branches lead to qualifier 2: the eliminator is won, qualifier 1 is lost. The texts
    // that follow therefore hold whichever place the team took.
    Tour()->UpdateResult(TD::CSK, firstPlayoff == "Eliminator");
    EXPECT_EQ(Tour()->NextMatchStageText(), "Qualifier 2");
    Tour()->UpdateResult(TD::CSK, true);
    EXPECT_EQ(Tour()->NextMatchStageText(), "Final");
    Tour()->UpdateResult(TD::CSK, true);
    EXPECT_TRUE(Tour()->TournamentComplete());
    EXPECT_EQ(Tour()->NextMatchStageText(), "");

    // Reopened after a restart the count goes on where it was.
    IPLTournament::ResetForTests();
    PlayerPrefs::DeleteAll();
    Tour()->InitTournament(TD::INDIA);
    for (int i = 0; i < 5; ++i) Tour()->UpdateResult(TD::INDIA, false);
    IPLTournament::ResetForTests();
    Tour()->InitTournament(TD::INDIA);
    EXPECT_EQ(Tour()->NextMatchStageText(), "Match 6 of 14");
}

TEST_F(IPLTournamentTest, LosingQualifierOneLeadsToQualifierTwo) {
    PlayLeague(TD::SRH, [](int) { return true; });
    const TD::TEAM_IDS opp = Tour()->Q1Teams[1];
    EXPECT_TRUE(Tour()->UpdateResult(TD::SRH, false));
    EXPECT_EQ(CurrentMatch(), T::QUALIFIER_2);
    EXPECT_EQ(Tour()->FinalTeams[0], opp);
    EXPECT_EQ(Tour()->Q2Teams[0], TD::SRH);
    EXPECT_TRUE(Tour()->Q2Teams[1] == Tour()->E1Teams[0] || Tour()->Q2Teams[1] == Tour()->E1Teams[1]);
    // The second finalist stays NONE until qualifier 2 is played, which is now the player's own
    // match. The index stops at 57 for the same reason.
    EXPECT_EQ(Tour()->FinalTeams[1], TD::NONE);
    EXPECT_EQ(Int("updatedIndex7"), 57);
    EXPECT_EQ(CM::GetInstance()->tournamentChallenge.bowlingTeamId, Tour()->Q2Teams[1]);
    // Qualifier 2 lost: finished as a semi-finalist, the champion one of the finalists.
    EXPECT_FALSE(Tour()->UpdateResult(TD::SRH, false));
    EXPECT_EQ(Tour()->GetUserFinishState(), T::Q2_LOST);
    EXPECT_EQ(Tour()->FinalTeams[1], Tour()->Q2Teams[1]);
    EXPECT_TRUE(Tour()->GetWinnerTeam() == Tour()->FinalTeams[0] || Tour()->GetWinnerTeam() == Tour()->FinalTeams[1]);
    EXPECT_EQ(Int("updatedIndex7"), 59);
    EXPECT_EQ(Int("FinalTeams17"), Tour()->FinalTeams[1]);
}

TEST_F(IPLTournamentTest, EliminatorLostEndsTheTournament) {
    // Third and fourth place both lead to the eliminator, so either will do for this case.
    PlayLeagueToPlace(TD::RR, {3, 4});
    ASSERT_EQ(CurrentMatch(), T::ELIMINATOR);
    EXPECT_EQ(CM::GetInstance()->tournamentChallenge.battingTeamId, TD::RR);
    EXPECT_FALSE(Tour()->UpdateResult(TD::RR, false));
    EXPECT_TRUE(Tour()->TournamentComplete());
    EXPECT_EQ(Tour()->GetUserFinishState(), T::E1_LOST);
    EXPECT_EQ(Int("updatedIndex6"), 59);
    EXPECT_EQ(Int("plTournamentWon6"), 1);
    EXPECT_NE(Tour()->Q2Teams[1], TD::RR);
    EXPECT_TRUE(Tour()->Q2Teams[1] == Tour()->E1Teams[0] || Tour()->Q2Teams[1] == Tour()->E1Teams[1]);
    const TD::TEAM_IDS champ = Tour()->GetWinnerTeam();
    EXPECT_TRUE(champ == Tour()->FinalTeams[0] || champ == Tour()->FinalTeams[1]);
    for (int j = 0; j < 2; ++j) EXPECT_EQ(Int(T::PairKey("FinalTeams", j, 6)), Tour()->FinalTeams[j]);
}

TEST_F(IPLTournamentTest, EliminatorWonLeadsToQualifierTwoAndTheFinal) {
    PlayLeagueToPlace(TD::KXIP, {3, 4});
    EXPECT_TRUE(Tour()->UpdateResult(TD::KXIP, true));
    EXPECT_EQ(CurrentMatch(), T::QUALIFIER_2);
    EXPECT_EQ(Tour()->Q2Teams[1], TD::KXIP);
    EXPECT_TRUE(Tour()->Q2Teams[0] == Tour()->Q1Teams[0] || Tour()->Q2Teams[0] == Tour()->Q1Teams[1]);
    // The first finalist is the winner of qualifier 1, that is, the member of that pair who was
    // not sent on to qualifier 2.
    EXPECT_EQ(Tour()->FinalTeams[0], Tour()->Q2Teams[0] == Tour()->Q1Teams[0] ? Tour()->Q1Teams[1] : Tour()->Q1Teams[0]);
    EXPECT_TRUE(Tour()->UpdateResult(TD::KXIP, true));
    EXPECT_EQ(CurrentMatch(), T::FINAL);
    EXPECT_EQ(Tour()->FinalTeams[1], TD::KXIP);
    EXPECT_EQ(Int("updatedIndex5"), 58);
    // A copy is enough here, as it is taken after the result that prepared the final.
    auto tc = CM::GetInstance()->tournamentChallenge;
    EXPECT_EQ(tc.bowlingTeamId, Tour()->FinalTeams[0]);
    EXPECT_FALSE(Tour()->UpdateResult(TD::KXIP, true));
    EXPECT_EQ(Tour()->GetWinnerTeam(), TD::KXIP);
    EXPECT_EQ(Tour()->GetUserFinishState(), T::CHAMPION);
}

// The final's result reaches the disk at once, and the final cannot be applied twice.
TEST_F(IPLTournamentTest, FinalSurvivesARestartAndIsAppliedOnce) {
    PlayLeague(TD::KKR, [](int) { return true; });
    Tour()->UpdateResult(TD::KKR, true);
    ASSERT_EQ(CurrentMatch(), T::FINAL);
    const TD::TEAM_IDS opp = Tour()->FinalTeams[1];
    EXPECT_FALSE(Tour()->UpdateResult(TD::KKR, false));
    EXPECT_EQ(Tour()->GetWinnerTeam(), opp);
    // A second report of a result (a double press) is refused.
    EXPECT_FALSE(Tour()->UpdateResult(TD::KKR, true));
    EXPECT_EQ(Tour()->GetWinnerTeam(), opp);
    EXPECT_EQ(Tour()->GetUserFinishState(), T::RUNNER_UP);

    // Both steps are needed to imitate a restart: reloading the store drops values that were not
    // saved, and resetting the singleton drops the table in memory. InitTournament then has only
    // the file to work from.
    ReopenStore();
    IPLTournament::ResetForTests();
    Tour()->InitTournament(TD::KKR);
    EXPECT_TRUE(Tour()->TournamentComplete());
    EXPECT_EQ(Tour()->GetWinnerTeam(), opp);
    EXPECT_EQ(Tour()->GetUserFinishState(), T::RUNNER_UP);
}

// A run that ends right after a result (or an opening) and a new run that opens the same
// tournament see the same table and the same next match: nothing is decided twice.
TEST_F(IPLTournamentTest, ProgressSurvivesARestartAfterEveryStep) {
    Tour()->InitTournament(TD::ENGLAND);
    auto table = Tour()->MatchWon;
    auto rr = Tour()->AvgRR;
    ReopenStore();
    IPLTournament::ResetForTests();
    Tour()->InitTournament(TD::ENGLAND);
    EXPECT_EQ(Tour()->MatchWon, table);
    // The figures are compared exactly, so a float has to come back from the store unchanged,
    // without rounding.
    EXPECT_EQ(Tour()->AvgRR, rr);

    for (int k = 0; k < 5; ++k) {
        Tour()->UpdateResult(TD::ENGLAND, k % 2 == 0);
        const int next = CurrentMatch();
        table = Tour()->MatchWon;
        ReopenStore();
        IPLTournament::ResetForTests();
        Tour()->InitTournament(TD::ENGLAND);
        EXPECT_EQ(CurrentMatch(), next);
        EXPECT_EQ(Tour()->MatchWon, table);
        // Five results leave the player well inside the 14 league matches, so `next` is still a
        // league index and can serve as the number of matches decided.
        ExpectStoredTableAddsUp(13, next);
    }
}

TEST_F(IPLTournamentTest, ResetStartsTheLeagueAgain) {
    // With no wins KKR ends last, since the other seven have beaten it twice each, and the
    // tournament completes on the last league result.
    PlayOut(TD::KKR, [](int) { return false; });
    ASSERT_TRUE(Tour()->TournamentComplete());
    Tour()->ResetTournamentForTeam(TD::KKR);
    EXPECT_FALSE(Tour()->TournamentComplete());
    // The reset writes starting values to the store: -1 for the index and the playoff teams, 0 for
    // the finished flag. It also clears the open object, as TournamentComplete shows just above.
    EXPECT_EQ(Int("updatedIndex0"), -1);
    EXPECT_EQ(Int("Q1Teams00"), -1);
    EXPECT_EQ(Int("plTournamentWon0"), 0);

    ReopenStore();  // the reset itself is saved
    IPLTournament::ResetForTests();
    Tour()->InitTournament(TD::KKR);
    EXPECT_FALSE(Tour()->TournamentComplete());
    EXPECT_EQ(Tour()->LastLeagueMatchIndex, -1);
    EXPECT_EQ(CurrentMatch(), 2);
    int played = 0;
    for (int s = 0; s < 8; ++s) played += Tour()->MatchPlayed[s];
    EXPECT_EQ(played, 4);  // matches 0 and 1 only
    EXPECT_EQ(Tour()->Q1Teams[0], TD::NONE);
    EXPECT_EQ(CM::GetInstance()->tournamentChallenge.bowlingTeamId, TD::RCB);
}

// Resetting a tournament while another league's tournament is open clears the right keys.
TEST_F(IPLTournamentTest, ResetUsesTheLeagueOfTheTeamReset) {
    Tour()->InitTournament(TD::SOUTHAFRICA);
    for (int k = 0; k < 4; ++k) Tour()->UpdateResult(TD::SOUTHAFRICA, true);
    Tour()->InitTournament(TD::MI);
    Tour()->ResetTournamentForTeam(TD::SOUTHAFRICA);
    // SOUTHAFRICA is id 11, slot 3 of the national league, while the open tournament belongs to
    // the other league. Taking the names from the open one would write keys such as
    // KKRMatchPlayed11 and leave the SA keys untouched.
    for (int s = 0; s < 8; ++s) EXPECT_EQ(Int(T::StatKey("MatchPlayed", s, 11)), 0) << s;
    EXPECT_FALSE(PlayerPrefs::HasKey("KKRMatchPlayed11"));
    Tour()->InitTournament(TD::SOUTHAFRICA);
    EXPECT_EQ(Tour()->MatchPlayed[3], 0);
    EXPECT_EQ(CurrentMatch(), 2);
}

TEST_F(IPLTournamentTest, NationalTournamentUsesNationalTeamsAndNames) {
    std::mt19937 coin(3);
    PlayOut(TD::SOUTHAFRICA, [&](int) { return coin() % 2 == 0; }, [&] {
        // NONE is allowed because this runs after each result, when later rounds are still
        // undecided. The assertion leaves only the lambda, so the tournament is played on after a
        // failure.
        for (const T::Pair& p : {Tour()->Q1Teams, Tour()->E1Teams, Tour()->Q2Teams, Tour()->FinalTeams})
            for (TD::TEAM_IDS t : p) ASSERT_TRUE(t == TD::NONE || (t >= TD::INDIA && t <= TD::NEWZEALAND)) << t;
    });
    for (const auto& m : Tour()->LeagueMatches)
        for (TD::TEAM_IDS t : m) EXPECT_TRUE(t >= TD::INDIA && t <= TD::NEWZEALAND);
    for (TD::TEAM_IDS t : Tour()->GetLeagueTeamOrder()) EXPECT_TRUE(t >= TD::INDIA && t <= TD::NEWZEALAND);
    EXPECT_NE(Tour()->GetWinnerTeam(), TD::NEPAL);
    for (std::string s : {"IND", "AUS", "PAK", "SA", "SL", "ENG", "BAN", "NZ"}) {
        EXPECT_EQ(Int(s + "MatchPlayed11"), 14) << s;
        EXPECT_TRUE(PlayerPrefs::HasKey(s + "AvgRR11")) << s;
    }
    // Goes through all stored integers, so a key written under a wrong team name is found even
    // where the expected keys exist as well.
    for (const auto& [key, v] : PlayerPrefs::Ints()) {
        EXPECT_EQ(key.find("NEPAL"), std::string::npos) << key;
        EXPECT_NE(key, "KKRMatchPlayed11");
    }
}

TEST_F(IPLTournamentTest, TableOrder) {
    struct Case {
        const char* name;
        std::array<int, 8> won;
        std::array<float, 8> rr;
        std::array<int, 8> slots;
    };
    // In the second case slots 4 and 1 both have 5 wins, and .1 against 0 puts 4 first; slots 0
    // and 7 with one win are split by .9 against .5. In the third case slots 1 and 3 are level on
    // both counts and keep slot order.
    const Case cases[] = {
        {"all level: slot order", {}, {}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"wins first", {1, 5, 2, 0, 5, 3, 4, 1}, {.9f, 0, 0, 0, .1f, 0, 0, .5f}, {4, 1, 6, 5, 2, 0, 7, 3}},
        {"equal wins: higher figure", {3, 3, 3, 3, 3, 3, 3, 3}, {-.1f, .2f, 0, .2f, -.5f, .7f, 0, .1f},
         {5, 1, 3, 7, 2, 6, 0, 4}},
    };
    for (bool national : {false, true}) {
        Tour()->InitTournament(national ? TD::INDIA : TD::KKR);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The fields are overwritten directly, because the order is computed from them at the
            // time of the call. The result holds team ids, hence the 8 added for the national
            // league.
            Tour()->MatchWon = c.won;
            Tour()->AvgRR = c.rr;
            auto order = Tour()->GetLeagueTeamOrder();
            ASSERT_EQ(order.size(), 8u);
            for (int i = 0; i < 8; ++i) EXPECT_EQ(order[i], c.slots[i] + (national ? 8 : 0)) << i;
        }
    }
}

// Before the end both getters answer as if the player had won, so their values mean something only
// once TournamentComplete is true.
TEST_F(IPLTournamentTest, UnfinishedTournamentReportsChampionAndOwnTeam) {
    Tour()->InitTournament(TD::PAKISTAN);
    EXPECT_EQ(Tour()->GetUserFinishState(), T::CHAMPION);
    EXPECT_EQ(Tour()->GetWinnerTeam(), TD::PAKISTAN);
}

TEST_F(IPLTournamentTest, BadTeamsAreRefusedWithALogLine) {
    Tour()->InitTournament(TD::NEPAL);
    EXPECT_EQ(Tour()->UserTeam(), TD::NONE);
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge().challengeID, CM::INVALID_CHALLENGE);
    EXPECT_NE(Debug::Captured().find("plays no tournament"), std::string::npos);
    // A result for a team whose tournament is not the open one changes nothing.
    Tour()->InitTournament(TD::KKR);
    // A snapshot of the integer keys catches a write to either tournament, the open one of KKR or
    // the one of MI named in the call.
    auto before = PlayerPrefs::Ints();
    EXPECT_FALSE(Tour()->UpdateResult(TD::MI, true));
    EXPECT_EQ(PlayerPrefs::Ints(), before);
}

// Many seeded tournaments, all sixteen under way side by side (each turn opens one and plays
// its next match), random results: the stored keys always add up and every way of finishing
// occurs.
TEST_F(IPLTournamentTest, ManyRandomTournamentsSideBySideAlwaysAddUp) {
    std::set<int> states;
    std::mt19937 coin(11);
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        Random::InitState(seed);
        std::array<bool, 16> done{};
        for (int turn = 0; std::count(done.begin(), done.end(), false) > 0; ++turn) {
            // A round of 16 turns gives each unfinished team one result, and 17 results are the
            // most a team can need, so 272 turns suffice. The limit of 640 only catches a
            // tournament that is stuck.
            ASSERT_LT(turn, 16 * 40);
            const int team = turn % 16;
            if (done[team]) continue;
            const auto t = static_cast<TD::TEAM_IDS>(team);
            const std::string tid = Tid(team);
            // The singleton holds one tournament at a time, so each turn reloads this team's
            // progress from the store. A key shared between two teams would show up as a table
            // that no longer adds up.
            Tour()->InitTournament(t);
            ASSERT_EQ(CM::GetInstance()->tournamentChallenge.battingTeamId, t);
            Tour()->UpdateResult(t, coin() % 2 == 0);
            const int next = CurrentMatch();
            if (next <= T::LAST_LEAGUE_MATCH) {
                ExpectStoredTableAddsUp(team, next);
                ASSERT_EQ(Int("updatedIndex" + tid), next - 1);
            } else {
                // Past the league the total stays at 56, because playoff results do not enter the
                // table.
                ExpectStoredTableAddsUp(team, 56);
                for (int s = 0; s < 8; ++s) ASSERT_EQ(Int(T::StatKey("MatchPlayed", s, team)), 14);
                ASSERT_NE(Int(T::PairKey("Q1Teams", 0, team)), -1);
            }
            ASSERT_EQ(Int("LastLeagueMatchIndex" + tid), Tour()->LastLeagueMatchIndex);
            if (!Tour()->TournamentComplete()) continue;
            done[team] = true;
            EXPECT_GE(Int("updatedIndex" + tid), 59);
            EXPECT_EQ(Int("plTournamentWon" + tid), 1);
            states.insert(Tour()->GetUserFinishState());
            const TD::TEAM_IDS champ = Tour()->GetWinnerTeam();
            EXPECT_TRUE(champ == Tour()->FinalTeams[0] || champ == Tour()->FinalTeams[1]);
        }
        // All sixteen finished tables are still intact side by side.
        for (int team = 0; team < 16; ++team) {
            ExpectStoredTableAddsUp(team, 56);
            // Clears this team's keys so that the next seed starts a new league. The teams still
            // to be checked are not affected, as their keys carry other ids.
            Tour()->ResetTournamentForTeam(static_cast<TD::TEAM_IDS>(team));
        }
    }
    // Collected over all five seeds, 80 tournaments in total, so a single seed need not produce
    // all five ways of finishing.
    EXPECT_EQ(states, (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
