#pragma once
// The tournament: eight teams (the league franchises 0..7, or the national sides 8..15) play a
// double round robin of 56 matches in a fixed order, then the top four play the playoffs
// (qualifier 1, eliminator, qualifier 2, final). The player's matches are challenges; every
// other match is decided at random, in schedule order, as soon as the player's progress
// passes it.
//
// Progress lives in the preference keys, one set per team the player can choose (the keys end
// with that team's id), so sixteen tournaments can be under way side by side; the object holds
// the one opened last.
//
// Schedule index: 0..55 league matches, 56 qualifier 1, 57 eliminator, 58 qualifier 2,
// 59 final, 60 "no match left for the player", -1 none yet.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modes/TeamData.h"

class IPLTournament {
public:
    // Where the player's team finished.
    enum FINISH_STATE : int32_t {
        LEAGUE_STAGE = 0,  // did not qualify for the playoffs
        E1_LOST = 1,       // lost the eliminator
        Q2_LOST = 2,       // lost qualifier 2
        RUNNER_UP = 3,     // lost the final
        CHAMPION = 4,      // won the final
    };

    static constexpr int LEAGUE_MATCH_COUNT = 56;
    static constexpr int LAST_LEAGUE_MATCH = 55;
    static constexpr int QUALIFIER_1 = 56;
    static constexpr int ELIMINATOR = 57;
    static constexpr int QUALIFIER_2 = 58;
    static constexpr int FINAL = 59;
    static constexpr int NO_MATCH = 60;
    static constexpr int TEAM_COUNT = 8;

    using Pair = std::array<TeamData::TEAM_IDS, 2>;
    using Schedule = std::array<Pair, LEAGUE_MATCH_COUNT>;

    static IPLTournament* GetInstance();
    // Test-only: drops the instance, so the next GetInstance() starts afresh.
    static void ResetForTests();

    // Opens (or resumes) the tournament of `team` (0..15), brings the league up to the
    // player's next match and makes that match the active challenge.
    void InitTournament(TeamData::TEAM_IDS team);
    // The player has just played the tournament match of `team`: applies it (Step), saves the
    // whole table in one save, and prepares the player's next match. False when the tournament
    // was already finished or a playoff result finished it now.
    bool UpdateResult(TeamData::TEAM_IDS team, bool win);

    // Where the computer matches' results come from: whole numbers a..b-1 and numbers in
    // [a, b]. The game's one stream unless a caller hands in others.
    struct Draws {
        std::function<int(int, int)> Int;
        std::function<float(float, float)> Float;
        static Draws Game();
    };
    // What one result does to the table.
    struct StepResult {
        enum Kind { APPLIED, ALREADY_FINISHED, NOT_IN_PLAY };
        Kind kind = APPLIED;
        bool goesOn = false;          // the player has a match to play next (UpdateResult's answer)
        int next = NO_MATCH;          // that match's schedule index
        bool championNow = false;     // the player's team has just won the tournament
    };
    // The bracket's rules: the result of the player's match (the open tournament of `team`, as
    // this table holds it) is applied, the computer matches up to the player's next one are
    // decided, the playoffs drawn and played out as far as the player's team is not in them.
    // Only `table` changes (nothing is read from or written to the preferences).
    static StepResult Step(IPLTournament& table, TeamData::TEAM_IDS team, bool win, Draws& draws);
    // The table from first to last: most wins, then the higher run-rate figure, then slot order.
    std::vector<TeamData::TEAM_IDS> GetLeagueTeamOrder() const;
    // The champion of the open tournament (the player's team when none is stored).
    TeamData::TEAM_IDS GetWinnerTeam() const;
    // Where the player's team finished (CHAMPION when none is stored).
    FINISH_STATE GetUserFinishState() const;
    // Forgets every stored result of the tournament of `team`.
    void ResetTournamentForTeam(TeamData::TEAM_IDS team);

    bool TournamentComplete() const { return isCompletePlaying; }
    // Where the player's next match stands: "Match 3 of 14" in the league, "Qualifier 1",
    // "Eliminator", "Qualifier 2" or "Final" in the playoffs; empty once the tournament is over.
    std::string NextMatchStageText() const;
    TeamData::TEAM_IDS UserTeam() const { return teamId; }

    // Key of one statistic of the team in `slot` in the tournament of `tid`:
    // StatKey("MatchPlayed", 0, 3) is "KKRMatchPlayed3", StatKey("AvgRR", 3, 11) "SAAvgRR11".
    static std::string StatKey(const std::string& stat, int slot, int tid);
    // Key of one playoff slot: PairKey("Q2Teams", 1, 12) is "Q2Teams112".
    static std::string PairKey(const std::string& pairing, int j, int tid);
    // The teams of a league match (0..55) or of a playoff pairing (56..59) of the open table.
    Pair TeamsOfMatch(int index) const;
    // The player's next league match after schedule index k, or 56 when the league is over
    // for the player.
    int NextMatchAfter(int k) const;
    // 59, 58, 57 or 56: the latest playoff pairing holding the player's team; -1 if none does.
    int PlayoffMatchOfUser() const;

    Schedule LeagueMatchesIPL{};
    Schedule LeagueMatchesCountry{};
    Schedule LeagueMatches{};

    std::array<int32_t, TEAM_COUNT> MatchPlayed{};
    std::array<int32_t, TEAM_COUNT> MatchWon{};
    std::array<int32_t, TEAM_COUNT> MatchLost{};
    std::array<int32_t, TEAM_COUNT> TotalPoint{};
    std::array<float, TEAM_COUNT> AvgRR{};

    Pair Q1Teams{TeamData::NONE, TeamData::NONE};
    Pair E1Teams{TeamData::NONE, TeamData::NONE};
    Pair Q2Teams{TeamData::NONE, TeamData::NONE};
    Pair FinalTeams{TeamData::NONE, TeamData::NONE};

    int32_t LastLeagueMatchIndex = -1;
    // The schedule index decided up to, and once finished the champion and the player's finish.
    int32_t UpdatedIndex = -1;
    TeamData::TEAM_IDS Champion = TeamData::NONE;
    FINISH_STATE FinishState = CHAMPION;
    int32_t tournamentId = TeamData::NONE;
    int32_t playingTeamCount = 0;
    bool isCompletePlaying = false;
    TeamData::TEAM_IDS teamId = TeamData::NONE;

    IPLTournament();

private:
    static bool IsTournamentTeam(int team) { return team >= 0 && team < 2 * TEAM_COUNT; }
    // The team id of a table slot in the open tournament.
    TeamData::TEAM_IDS TeamOfSlot(int slot) const;
    // Decides the computer match at schedule index i (two draws).
    void DecideLeagueMatch(int i, Draws& draws);
    void ApplyLeagueResult(TeamData::TEAM_IDS winner, TeamData::TEAM_IDS loser, float rr);
    // Seeds qualifier 1 and the eliminator from the final table.
    void SeedPlayoffs();
    // The player's team did not qualify: the four playoff matches are decided at once.
    void DecideWholePlayoffs(Draws& draws);
    // Marks the tournament finished with its champion and the player's finish.
    void FinishTournament(TeamData::TEAM_IDS champion, FINISH_STATE state);
    // Writes the whole table of the tournament of tid to the preferences (no save).
    void StoreTable(int tid) const;
    void PrepareChallenge(int index);

    void LoadLeagueData(int tid);
    void StoreLeagueData(int tid) const;  // writes the 40 statistic keys (no save)
    void LoadKoStageData(int tid);
    void StoreKoStageData(int tid) const;  // writes the 8 pairing keys (no save)

    static std::unique_ptr<IPLTournament> _instance;
};
