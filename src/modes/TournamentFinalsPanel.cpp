/*
 * Copies the open tournament's four playoff pairings into the scene's rows, matched by position.
 */
#include "modes/TournamentFinalsPanel.h"

#include "engine/Log.h"
#include "modes/FinalsRow.h"
#include "modes/IPLTournament.h"

void TournamentFinalsPanel::SetFinalsData() {
    const IPLTournament* t = IPLTournament::GetInstance();
    const IPLTournament::Pair* pairs[] = {&t->Q1Teams, &t->E1Teams, &t->Q2Teams, &t->FinalTeams};
    if (DisplayRows.size() != 4) Debug::LogWarning(Debug::Str("TournamentFinalsPanel: ", DisplayRows.size(), " rows for 4 playoff matches"));
    // A wrong row count is logged, yet the rows present are filled: three rows show everything but
    // the final.
    for (size_t i = 0; i < DisplayRows.size() && i < 4; ++i)
        if (DisplayRows[i]) DisplayRows[i]->SetTeams((*pairs[i])[0], (*pairs[i])[1]);
}
