/*
 * Writes the open tournament's results into the rows in league order, all or nothing: a row count
 * that differs from any result column leaves the whole table untouched.
 */
#include "modes/TournamentStandingPanel.h"

#include "engine/Log.h"
#include "modes/IPLTournament.h"
#include "modes/TeamStandingRow.h"

void TournamentStandingPanel::SetPointTable(TeamData::TEAM_IDS forTeam) {
    IPLTournament* t = IPLTournament::GetInstance();
    // Offset from a slot to a team id: with eight teams per tournament, ENGLAND (13) gives 8.
    const int first = forTeam < IPLTournament::TEAM_COUNT ? 0 : IPLTournament::TEAM_COUNT;
    const size_t n = pointRow.size();
    if (n != t->MatchPlayed.size() || n != t->MatchWon.size() || n != t->MatchLost.size() ||
        n != t->TotalPoint.size() || n != t->AvgRR.size()) {
        Debug::LogError(Debug::Str("TournamentStandingPanel: ", n, " rows for a table of ", t->MatchPlayed.size(),
                                   " teams; not filled"));
        return;
    }
    const std::vector<TeamData::TEAM_IDS> order = t->GetLeagueTeamOrder();
    for (size_t i = 0; i < n; ++i) {
        if (!pointRow[i]) continue;
        // The result columns are indexed by slot: id 13 gives 5, and first + 5 is 13 again for the
        // name and the player's mark.
        const int s = order[i] % IPLTournament::TEAM_COUNT;
        pointRow[i]->SetData(TeamData::TeamFullNameList[first + s], t->MatchPlayed[s], t->MatchWon[s],
                             t->MatchLost[s], t->TotalPoint[s], t->AvgRR[s]);
        pointRow[i]->MarkUserTeam(first + s == forTeam);
    }
}
