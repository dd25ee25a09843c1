/*
 * Runs a tournament for one team: a league from a fixed schedule, then two qualifiers, an
 * eliminator and a final, with the other teams' matches decided by random draws. InitTournament
 * must come first; it loads the team's table from PlayerPrefs, decides the matches before the
 * player's next one and prepares that one as a challenge. After the match UpdateResult lets Step
 * work on a copy, takes the copy over, saves it and prepares what follows. Each team has its own
 * saved tournament, its id ending every key. Matches share one running index, the playoffs
 * following the league.
 */
#include "modes/IPLTournament.h"

#include "modes/Milestones.h"

#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "modes/ChallengeManager.h"

namespace {

// The league in playing order, as pairs of table slots (first listed team, second listed
// team). Every unordered pair of slots occurs exactly twice, so each team plays 14 matches.
constexpr int kSchedule[IPLTournament::LEAGUE_MATCH_COUNT][2] = {
    {1, 2}, {5, 4}, {0, 3}, {7, 6}, {2, 0}, {6, 4}, {7, 1}, {3, 5},  // 0..7
    {1, 4}, {0, 7}, {3, 6}, {5, 2}, {0, 4}, {1, 3}, {6, 0}, {5, 7},  // 8..15
    {2, 6}, {0, 5}, {3, 4}, {7, 2}, {6, 1}, {4, 5}, {1, 7}, {3, 2},  // 16..23
    {7, 5}, {4, 0}, {2, 1}, {6, 7}, {3, 0}, {2, 4}, {3, 1}, {4, 6},  // 24..31
    {0, 2}, {5, 1}, {2, 3}, {7, 4}, {1, 0}, {5, 6}, {7, 3}, {6, 5},  // 32..39
    {0, 1}, {4, 7}, {6, 2}, {5, 0}, {4, 3}, {2, 7}, {1, 6}, {5, 3},  // 40..47
    {0, 6}, {1, 5}, {3, 7}, {4, 2}, {6, 3}, {7, 0}, {4, 1}, {2, 5},  // 48..55
};

// The integer columns that a reset sets to zero. The names must match those in LoadLeagueData and
// StoreLeagueData; AvgRR is a float and is reset apart from them.
const char* const kStats[] = {"MatchPlayed", "MatchWon", "MatchLost", "TotalPoint"};

std::string Tid(int tid) { return std::to_string(tid); }
std::string UpdatedIndexKey(int tid) { return "updatedIndex" + Tid(tid); }
// Holds the player's last match of either stage: Step stores playoff indexes in it too.
std::string LastIndexKey(int tid) { return "LastLeagueMatchIndex" + Tid(tid); }
std::string WonKey(int tid) { return "plTournamentWon" + Tid(tid); }
std::string WonTeamKey(int tid) { return "plTournamentWonTeam" + Tid(tid); }
std::string FinishStateKey(int tid) { return "plTournamentFinishState" + Tid(tid); }

// Open places hold NONE, so t must be a real team, or it would be found in an undecided pairing.
bool Contains(const IPLTournament::Pair& p, TeamData::TEAM_IDS t) { return p[0] == t || p[1] == t; }
// Expects t to be in the pair; for a stranger it returns p[0].
TeamData::TEAM_IDS Other(const IPLTournament::Pair& p, TeamData::TEAM_IDS t) { return p[0] == t ? p[1] : p[0]; }

}  // namespace

std::unique_ptr<IPLTournament> IPLTournament::_instance;

IPLTournament* IPLTournament::GetInstance() {
    if (!_instance) _instance = std::make_unique<IPLTournament>();
    return _instance.get();
}

// Pointers handed out by GetInstance before this call are no longer valid.
void IPLTournament::ResetForTests() { _instance.reset(); }

IPLTournament::IPLTournament() {
    for (int i = 0; i < LEAGUE_MATCH_COUNT; ++i) {
        for (int j = 0; j < 2; ++j) {
            LeagueMatchesIPL[i][j] = static_cast<TeamData::TEAM_IDS>(kSchedule[i][j]);
            // The second league plays the same schedule with its team ids moved up by TEAM_COUNT.
            LeagueMatchesCountry[i][j] = static_cast<TeamData::TEAM_IDS>(kSchedule[i][j] + TEAM_COUNT);
        }
    }
    LeagueMatches = LeagueMatchesIPL;
}

std::string IPLTournament::StatKey(const std::string& stat, int slot, int tid) {
    // The slot's name comes from the league that tid belongs to: slot 2 in the tournament of team
    // 9 uses the short name of team 10, and the key still ends in 9.
    const int team = (tid < TEAM_COUNT ? 0 : TEAM_COUNT) + slot;
    return TeamData::TeamShortNameList[team] + stat + Tid(tid);
}

// j is a single digit, 0 or 1, so the keys stay distinct: j 1 for team 12 gives "Q1Teams112".
std::string IPLTournament::PairKey(const std::string& pairing, int j, int tid) { return pairing + Tid(j) + Tid(tid); }

TeamData::TEAM_IDS IPLTournament::TeamOfSlot(int slot) const {
    return static_cast<TeamData::TEAM_IDS>(slot + (teamId >= TEAM_COUNT ? TEAM_COUNT : 0));
}

int IPLTournament::NextMatchAfter(int k) const {
    // A start of -1 or lower begins at match 0. For the team in slot 0 the first match is index 2,
    // and the one after that is index 4.
    for (int i = (k < -1 ? 0 : k + 1); i <= LAST_LEAGUE_MATCH; ++i)
        if (Contains(LeagueMatches[i], teamId)) return i;
    // Means only that the league holds no further match for the player. Whether there is a playoff
    // match, and which, is for PlayoffMatchOfUser to say.
    return QUALIFIER_1;
}

int IPLTournament::PlayoffMatchOfUser() const {
    // The latest round is asked first because a team stays in its earlier pairings: the loser of
    // qualifier 1 is in both Q1Teams and Q2Teams, and qualifier 2 is the match to play.
    if (Contains(FinalTeams, teamId)) return FINAL;
    if (Contains(Q2Teams, teamId)) return QUALIFIER_2;
    if (Contains(E1Teams, teamId)) return ELIMINATOR;
    if (Contains(Q1Teams, teamId)) return QUALIFIER_1;
    return -1;
}

std::string IPLTournament::NextMatchStageText() const {
    if (isCompletePlaying || !IsTournamentTeam(teamId)) return "";
    switch (PlayoffMatchOfUser()) {
        case QUALIFIER_1: return "Qualifier 1";
        case ELIMINATOR: return "Eliminator";
        case QUALIFIER_2: return "Qualifier 2";
        case FINAL: return "Final";
        default: break;
    }
    const int next = NextMatchAfter(LastLeagueMatchIndex);
    if (next > LAST_LEAGUE_MATCH) return "";  // league done, playoffs not drawn yet
    int number = 0, total = 0;
    for (int i = 0; i <= LAST_LEAGUE_MATCH; ++i) {
        if (!Contains(LeagueMatches[i], teamId)) continue;
        ++total;
        // Counts the player's matches up to and including the next one. For slot 0 with index 2
        // played, next is 4 and the text is "Match 2 of 14".
        if (i <= next) ++number;
    }
    return "Match " + std::to_string(number) + " of " + std::to_string(total);
}

IPLTournament::Pair IPLTournament::TeamsOfMatch(int index) const {
    if (index >= 0 && index <= LAST_LEAGUE_MATCH) return LeagueMatches[index];
    switch (index) {
        case QUALIFIER_1: return Q1Teams;
        case ELIMINATOR: return E1Teams;
        case QUALIFIER_2: return Q2Teams;
        case FINAL: return FinalTeams;
        // NONE on both sides makes PrepareChallenge refuse the index.
        default: return {TeamData::NONE, TeamData::NONE};
    }
}

void IPLTournament::ApplyLeagueResult(TeamData::TEAM_IDS winner, TeamData::TEAM_IDS loser, float rr) {
    // Ids of both leagues fold onto the same table slots, as only one league is loaded at a time;
    // TeamOfSlot turns a slot back into an id.
    const int w = winner % TEAM_COUNT;
    const int l = loser % TEAM_COUNT;
    MatchPlayed[w] += 1;
    MatchWon[w] += 1;
    TotalPoint[w] += 2;
    // The newest match weighs as much as all earlier ones together. With rr 1.0, a winner at 0.4
    // moves to 0.7 and a loser at 0.4 to -0.3.
    AvgRR[w] = (rr + AvgRR[w]) * 0.5f;
    MatchPlayed[l] += 1;
    MatchLost[l] += 1;
    AvgRR[l] = (AvgRR[l] - rr) * 0.5f;
}

// Wraps the game's random source. Step and the deciding methods take their draws as a parameter,
// so with given draws their outcome is fixed.
IPLTournament::Draws IPLTournament::Draws::Game() {
    return {[](int a, int b) { return Random::Range(a, b); }, [](float a, float b) { return Random::Range(a, b); }};
}

void IPLTournament::DecideLeagueMatch(int i, Draws& draws) {
    const Pair& p = LeagueMatches[i];
    const int r = draws.Int(0, 100);
    // Drawn whoever wins, so each computer match uses one integer and then one float.
    const float rr = draws.Float(0.01f, 1.5f);
    if (r < 50)
        ApplyLeagueResult(p[0], p[1], rr);
    else
        ApplyLeagueResult(p[1], p[0], rr);
}

// Picks the best remaining slot each round: more wins first, then the higher AvgRR. Points need no
// look, since they are always two a win. On a full tie the lower slot comes first, because best
// starts at the lowest free slot and only a strictly better one replaces it.
std::vector<TeamData::TEAM_IDS> IPLTournament::GetLeagueTeamOrder() const {
    std::vector<TeamData::TEAM_IDS> order;
    std::array<bool, TEAM_COUNT> chosen{};
    for (int n = 0; n < TEAM_COUNT; ++n) {
        int best = 0;
        while (chosen[best]) ++best;
        for (int j = 0; j < TEAM_COUNT; ++j) {
            if (chosen[j]) continue;
            if (MatchWon[j] > MatchWon[best] || (MatchWon[j] == MatchWon[best] && AvgRR[j] > AvgRR[best])) best = j;
        }
        chosen[best] = true;
        order.push_back(TeamOfSlot(best));
    }
    return order;
}

void IPLTournament::SeedPlayoffs() {
    const std::vector<TeamData::TEAM_IDS> order = GetLeagueTeamOrder();
    Q1Teams = {order[0], order[1]};
    E1Teams = {order[2], order[3]};
}

// Changes memory only; StoreTable writes the champion and the finish state.
void IPLTournament::FinishTournament(TeamData::TEAM_IDS champion, FINISH_STATE state) {
    Champion = champion;
    FinishState = state;
    isCompletePlaying = true;
}

// Used when the player missed the playoffs. The rounds must be decided in this order, as each
// draws from places the one before has filled, and the player's finish is recorded as
// LEAGUE_STAGE.
void IPLTournament::DecideWholePlayoffs(Draws& draws) {
    // Qualifier 1: the winner goes to the final, the loser to qualifier 2.
    if (draws.Int(0, 100) <= 49) {
        FinalTeams[0] = Q1Teams[0];
        Q2Teams[0] = Q1Teams[1];
    } else {
        FinalTeams[0] = Q1Teams[1];
        Q2Teams[0] = Q1Teams[0];
    }
    // Eliminator, then qualifier 2, then the final.
    Q2Teams[1] = draws.Int(0, 100) >= 50 ? E1Teams[1] : E1Teams[0];
    FinalTeams[1] = draws.Int(0, 100) >= 50 ? Q2Teams[1] : Q2Teams[0];
    const TeamData::TEAM_IDS champion = draws.Int(0, 100) >= 50 ? FinalTeams[0] : FinalTeams[1];
    FinishTournament(champion, LEAGUE_STAGE);
}

void IPLTournament::PrepareChallenge(int index) {
    const Pair teams = TeamsOfMatch(index);
    if (teams[0] == TeamData::NONE || teams[1] == TeamData::NONE) {
        Debug::LogError(Debug::Str("IPLTournament: the teams of match ", index, " of the tournament of team ", teamId,
                                   " are not known; no match prepared"));
        // tournamentChallenge keeps what it held before.
        return;
    }
    ChallengeManager* cm = ChallengeManager::GetInstance();
    // Progress through the tournament as a fraction: index 0 gives 0, index 59 gives 1.
    const float completion = static_cast<float>(index) / 59.f;
    cm->tournamentChallenge = cm->CreateNewChallenge(completion, teams[0], teams[1], ChallengeManager::IPL, teamId);
}

void IPLTournament::InitTournament(TeamData::TEAM_IDS team) {
    if (!IsTournamentTeam(team)) {
        Debug::LogError(Debug::Str("IPLTournament: team ", static_cast<int>(team),
                                   " plays no tournament; nothing opened"));
        return;
    }
    const int tid = team;
    // teamId and LeagueMatches must be set before NextMatchAfter below, which searches that
    // schedule for that team.
    teamId = team;
    LeagueMatches = team < TEAM_COUNT ? LeagueMatchesIPL : LeagueMatchesCountry;
    playingTeamCount = TEAM_COUNT;
    tournamentId = team;

    isCompletePlaying = PlayerPrefs::GetInt(WonKey(tid), 0) == 1;
    // The index of the last match already decided, -1 for none.
    const int u = PlayerPrefs::GetInt(UpdatedIndexKey(tid), -1);
    // An index at the final means the tournament is over, so a missing finished flag is put right
    // here.
    if (u >= FINAL) {
        isCompletePlaying = true;
        PlayerPrefs::SetInt(WonKey(tid), 1);
    }

    // Loaded before any match is decided, because DecideLeagueMatch adds to the table in memory.
    LoadLeagueData(tid);
    LoadKoStageData(tid);

    LastLeagueMatchIndex = PlayerPrefs::GetInt(LastIndexKey(tid), -1);
    int n = NextMatchAfter(LastLeagueMatchIndex);

    // The computer matches before the player's next one (none of them is the player's).
    Draws draws = Draws::Game();
    // A new tournament for slot 0 has u -1 and n 2, so matches 0 and 1 are decided and 1 is
    // stored. Opened again, u is 1 and the loop has nothing to do.
    for (int i = u + 1; i <= n - 1 && i <= LAST_LEAGUE_MATCH; ++i) DecideLeagueMatch(i, draws);
    // In the playoffs the stored index stays as Step left it; n - 1 would move it back to the
    // league.
    if (u <= LAST_LEAGUE_MATCH) PlayerPrefs::SetInt(UpdatedIndexKey(tid), n - 1);

    if (n > LAST_LEAGUE_MATCH) {
        const int playoff = PlayoffMatchOfUser();
        n = playoff < 0 ? QUALIFIER_1 : playoff;
    }

    // The playoff pairings are not written, as opening a tournament does not change them.
    StoreLeagueData(tid);
    PrepareChallenge(n);
    ChallengeManager::GetInstance()->SetCurActiveChallenge(ChallengeManager::GetInstance()->tournamentChallenge);
    // The computer results just decided are saved now: a run that ends before the next save
    // would otherwise decide the same matches again, differently.
    PlayerPrefs::Save();
}

bool IPLTournament::UpdateResult(TeamData::TEAM_IDS team, bool win) {
    if (!IsTournamentTeam(team) || team != teamId) {
        Debug::LogError(Debug::Str("IPLTournament: a result for team ", static_cast<int>(team),
                                   ", but the open tournament is that of team ", static_cast<int>(teamId),
                                   "; ignored"));
        return false;
    }
    const int tid = team;
    // Step works on a copy, so a result it turns down leaves the open tournament as it was.
    IPLTournament table = *this;
    // Read from the preferences because InitTournament moves on the stored index and not the
    // UpdatedIndex member.
    table.UpdatedIndex = PlayerPrefs::GetInt(UpdatedIndexKey(tid), -1);
    // A tournament finished before this result takes no more (the stored flag holds for data
    // whose index was never moved on).
    if (PlayerPrefs::GetInt(WonKey(tid), 0) == 1) table.isCompletePlaying = true;
    Draws draws = Draws::Game();
    const StepResult r = Step(table, team, win, draws);
    if (r.kind == StepResult::ALREADY_FINISHED) {
        isCompletePlaying = true;
        PlayerPrefs::SetInt(WonKey(tid), 1);
        PlayerPrefs::Save();
        return false;
    }
    if (r.kind == StepResult::NOT_IN_PLAY) {
        Debug::LogError(Debug::Str("IPLTournament: team ", tid, " is in no playoff match; result ignored"));
        return false;
    }
    *this = table;

    // The table, the pairings, the player's last match, the index and the finish go to disk in
    // one save: a run that ends part way leaves all of them as they were before or all as they
    // are now. (A saved last match beside an old index would make the next opening decide the
    // player's own match again at random.)
    StoreTable(tid);
    PlayerPrefs::Save();
    // Step sets championNow only in the step that finishes the tournament, and a finished one
    // takes no more results, so a title is reported once.
    if (r.championNow) Milestones::GetInstance()->OnTournamentWon();

    if (r.goesOn) {
        ChallengeManager* cm = ChallengeManager::GetInstance();
        // A next match beyond FINAL means the player has none left. Nothing is prepared then, and
        // the challenge already held is made active again.
        if (r.next <= FINAL) PrepareChallenge(r.next);
        cm->SetCurActiveChallenge(cm->tournamentChallenge);
    }
    return r.goesOn;
}

// Applies one result of the player's to t and decides the computer matches that follow, up to the
// player's next match or the end. It reads and writes no preferences; storing is left to
// UpdateResult. When it turns a result down it returns before changing t.
IPLTournament::StepResult IPLTournament::Step(IPLTournament& t, TeamData::TEAM_IDS team, bool win, Draws& draws) {
    StepResult out;
    // A finished tournament takes no more results (after the final, the index may still read
    // 58 in data from older versions; the finished flag covers that case).
    if (t.UpdatedIndex >= FINAL || t.isCompletePlaying) {
        out.kind = StepResult::ALREADY_FINISHED;
        return out;
    }
    // The last match decided once this result counts; the playoff branches move it past the rounds
    // they settle themselves.
    int applied = t.UpdatedIndex + 1;

    // The match just played and the opponent in it.
    int m = t.NextMatchAfter(t.LastLeagueMatchIndex);
    if (m > LAST_LEAGUE_MATCH) {
        m = t.PlayoffMatchOfUser();
        if (m < 0) {
            out.kind = StepResult::NOT_IN_PLAY;
            return out;
        }
    }
    const TeamData::TEAM_IDS opp = Other(t.TeamsOfMatch(m), team);
    // Set before the search for the next match below, which starts after this index.
    t.LastLeagueMatchIndex = m;
    auto finish = [&](TeamData::TEAM_IDS champion, FINISH_STATE state) {
        t.FinishTournament(champion, state);
        out.championNow = champion == team;
    };

    const float rr = draws.Float(0.01f, 1.5f);
    if (m <= LAST_LEAGUE_MATCH) {
        if (win)
            t.ApplyLeagueResult(team, opp, rr);
        else
            t.ApplyLeagueResult(opp, team, rr);
    } else if (m == QUALIFIER_1) {
        const int r = draws.Int(0, 100);
        // The winner goes straight to the final, so the eliminator and qualifier 2 are both drawn
        // here to find the other finalist.
        if (win) {
            t.FinalTeams[0] = team;
            t.Q2Teams[0] = opp;
            t.Q2Teams[1] = r < 51 ? t.E1Teams[1] : t.E1Teams[0];
            const int r2 = draws.Int(0, 100);
            t.FinalTeams[1] = r2 < 51 ? t.Q2Teams[1] : t.Q2Teams[0];
            applied = QUALIFIER_2;
        } else {
            // The loser plays qualifier 2 next, so only the eliminator is drawn, which names the
            // opponent.
            t.FinalTeams[0] = opp;
            t.Q2Teams[0] = team;
            t.Q2Teams[1] = r < 51 ? t.E1Teams[1] : t.E1Teams[0];
            applied = ELIMINATOR;
        }
    } else if (m == ELIMINATOR) {
        // The player was not in qualifier 1, so that match is drawn here: its loser meets the
        // eliminator's winner and its winner waits in the final.
        t.Q2Teams[1] = win ? team : opp;
        if (draws.Int(0, 100) <= 49) {
            t.Q2Teams[0] = t.Q1Teams[0];
            t.FinalTeams[0] = t.Q1Teams[1];
        } else {
            t.Q2Teams[0] = t.Q1Teams[1];
            t.FinalTeams[0] = t.Q1Teams[0];
        }
        applied = QUALIFIER_2;
        if (!win) {
            // The player is out, so the remaining matches are drawn at once and the tournament
            // ends in this step.
            t.FinalTeams[1] = draws.Int(0, 100) >= 50 ? t.Q2Teams[1] : t.Q2Teams[0];
            finish(draws.Int(0, 100) >= 50 ? t.FinalTeams[0] : t.FinalTeams[1], E1_LOST);
            t.UpdatedIndex = FINAL;
            return out;
        }
    } else if (m == QUALIFIER_2) {
        if (win) {
            // The other finalist has been in FinalTeams[0] since qualifier 1 was decided.
            t.FinalTeams[1] = team;
            applied = FINAL;
        } else {
            t.FinalTeams[1] = opp;
            finish(draws.Int(0, 100) >= 50 ? t.FinalTeams[0] : t.FinalTeams[1], Q2_LOST);
            t.UpdatedIndex = FINAL;
            return out;
        }
    } else {  // the final
        finish(win ? team : opp, win ? CHAMPION : RUNNER_UP);
        // Marked as finished in the index too, so nothing can apply the final a second time.
        t.UpdatedIndex = FINAL;
        return out;
    }

    int n = t.NextMatchAfter(t.LastLeagueMatchIndex);
    // For slot 0 after match 2, applied is 2 and n is 4, so match 3 is decided. For slot 6 after
    // its last match, 52, the loop runs from 53 to 55 and completes the league. After a playoff
    // match it does not run.
    for (int i = applied + 1; i <= n - 1 && i <= LAST_LEAGUE_MATCH; ++i) t.DecideLeagueMatch(i, draws);

    if (n > LAST_LEAGUE_MATCH) {
        const bool pairingsUnset = t.Q1Teams[0] == TeamData::NONE || t.E1Teams[0] == TeamData::NONE;
        // Seeding needs the complete table, so it comes after the loop, and only when the step
        // began in the league with no pairings drawn.
        if (applied <= LAST_LEAGUE_MATCH && pairingsUnset) t.SeedPlayoffs();
        n = t.PlayoffMatchOfUser();
        if (n < 0) {
            // Outside the top four the player has no match left, so the playoffs are settled now
            // and NO_MATCH tells the caller so.
            t.DecideWholePlayoffs(draws);
            n = NO_MATCH;
        }
    }
    // Everything before the next match is decided, which is where the next Step begins.
    t.UpdatedIndex = n - 1;
    out.goesOn = true;
    out.next = n;
    return out;
}

// Sets the values without saving; UpdateResult calls PlayerPrefs::Save once after it, so they
// reach the disk together.
void IPLTournament::StoreTable(int tid) const {
    StoreLeagueData(tid);
    StoreKoStageData(tid);
    PlayerPrefs::SetInt(LastIndexKey(tid), LastLeagueMatchIndex);
    PlayerPrefs::SetInt(UpdatedIndexKey(tid), UpdatedIndex);
    if (isCompletePlaying) {
        PlayerPrefs::SetInt(WonKey(tid), 1);
        // An unknown champion is not written, so a stored one is not replaced by NONE.
        if (Champion != TeamData::NONE) {
            PlayerPrefs::SetInt(WonTeamKey(tid), Champion);
            PlayerPrefs::SetInt(FinishStateKey(tid), FinishState);
        }
    }
}

// Answers for the open tournament, so InitTournament must have run. With no champion stored it
// names the player's own team, matching the CHAMPION default in GetUserFinishState.
TeamData::TEAM_IDS IPLTournament::GetWinnerTeam() const {
    return static_cast<TeamData::TEAM_IDS>(PlayerPrefs::GetInt(WonTeamKey(teamId), teamId));
}

IPLTournament::FINISH_STATE IPLTournament::GetUserFinishState() const {
    const int s = PlayerPrefs::GetInt(FinishStateKey(teamId), CHAMPION);
    // Relies on LEAGUE_STAGE being the lowest finish state and CHAMPION the highest.
    if (s < LEAGUE_STAGE || s > CHAMPION) {
        Debug::LogWarning(Debug::Str("IPLTournament: stored finish state ", s, " is unknown; shown as champion"));
        return CHAMPION;
    }
    return static_cast<FINISH_STATE>(s);
}

void IPLTournament::ResetTournamentForTeam(TeamData::TEAM_IDS team) {
    if (!IsTournamentTeam(team)) {
        Debug::LogError(Debug::Str("IPLTournament: team ", static_cast<int>(team), " plays no tournament; no reset"));
        return;
    }
    const int tid = team;
    // The keys carry the short names of the league of `team` itself.
    for (int s = 0; s < TEAM_COUNT; ++s) {
        for (const char* stat : kStats) PlayerPrefs::SetInt(StatKey(stat, s, tid), 0);
        PlayerPrefs::SetFloat(StatKey("AvgRR", s, tid), 0.f);
    }
    for (int j = 0; j < 2; ++j) {
        // Team id 0 is a real team, so an open place is written as NONE and not as zero.
        PlayerPrefs::SetInt(PairKey("Q1Teams", j, tid), TeamData::NONE);
        PlayerPrefs::SetInt(PairKey("E1Teams", j, tid), TeamData::NONE);
        PlayerPrefs::SetInt(PairKey("Q2Teams", j, tid), TeamData::NONE);
        PlayerPrefs::SetInt(PairKey("FinalTeams", j, tid), TeamData::NONE);
    }
    // With -1 in both indexes the next InitTournament starts from match 0.
    PlayerPrefs::SetInt(UpdatedIndexKey(tid), -1);
    PlayerPrefs::SetInt(LastIndexKey(tid), -1);
    PlayerPrefs::SetInt(WonKey(tid), 0);
    // The table and pairings in memory are left alone; InitTournament loads the cleared values.
    isCompletePlaying = false;
    PlayerPrefs::Save();
}

// Keys not yet written read as zero, so a team's first tournament starts with an empty table.
void IPLTournament::LoadLeagueData(int tid) {
    for (int s = 0; s < TEAM_COUNT; ++s) {
        MatchPlayed[s] = PlayerPrefs::GetInt(StatKey("MatchPlayed", s, tid), 0);
        MatchWon[s] = PlayerPrefs::GetInt(StatKey("MatchWon", s, tid), 0);
        MatchLost[s] = PlayerPrefs::GetInt(StatKey("MatchLost", s, tid), 0);
        TotalPoint[s] = PlayerPrefs::GetInt(StatKey("TotalPoint", s, tid), 0);
        AvgRR[s] = PlayerPrefs::GetFloat(StatKey("AvgRR", s, tid), 0.f);
    }
}

void IPLTournament::StoreLeagueData(int tid) const {
    for (int s = 0; s < TEAM_COUNT; ++s) {
        PlayerPrefs::SetInt(StatKey("MatchPlayed", s, tid), MatchPlayed[s]);
        PlayerPrefs::SetInt(StatKey("MatchWon", s, tid), MatchWon[s]);
        PlayerPrefs::SetInt(StatKey("MatchLost", s, tid), MatchLost[s]);
        PlayerPrefs::SetInt(StatKey("TotalPoint", s, tid), TotalPoint[s]);
        PlayerPrefs::SetFloat(StatKey("AvgRR", s, tid), AvgRR[s]);
    }
}

// A place never stored reads as NONE, which Step takes as the sign that the playoffs are still to
// be seeded.
void IPLTournament::LoadKoStageData(int tid) {
    for (int j = 0; j < 2; ++j) {
        Q1Teams[j] = static_cast<TeamData::TEAM_IDS>(PlayerPrefs::GetInt(PairKey("Q1Teams", j, tid), TeamData::NONE));
        E1Teams[j] = static_cast<TeamData::TEAM_IDS>(PlayerPrefs::GetInt(PairKey("E1Teams", j, tid), TeamData::NONE));
        Q2Teams[j] = static_cast<TeamData::TEAM_IDS>(PlayerPrefs::GetInt(PairKey("Q2Teams", j, tid), TeamData::NONE));
        FinalTeams[j] =
            static_cast<TeamData::TEAM_IDS>(PlayerPrefs::GetInt(PairKey("FinalTeams", j, tid), TeamData::NONE));
    }
}

void IPLTournament::StoreKoStageData(int tid) const {
    for (int j = 0; j < 2; ++j) {
        PlayerPrefs::SetInt(PairKey("Q1Teams", j, tid), Q1Teams[j]);
        PlayerPrefs::SetInt(PairKey("E1Teams", j, tid), E1Teams[j]);
        PlayerPrefs::SetInt(PairKey("Q2Teams", j, tid), Q2Teams[j]);
        PlayerPrefs::SetInt(PairKey("FinalTeams", j, tid), FinalTeams[j]);
    }
}

