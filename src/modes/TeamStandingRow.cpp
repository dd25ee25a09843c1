#include "modes/TeamStandingRow.h"

#include <cmath>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/UI.h"

std::string TeamStandingRow::RunRateText(float rr) {
    if (!std::isfinite(rr)) return "0";
    // In single precision, as the figure is kept: 0.45 stored as a float reads as 45
    // hundredths, where a double product would make it 44.99... and cut it to 0.44.
    const float hundredths = std::trunc(rr * 100.f);
    if (std::fabs(hundredths) > 1e9f) return "0";
    const long v = static_cast<long>(hundredths);
    if (v == 0) return "0";
    const long a = std::labs(v);
    std::string out = (v < 0 ? "-" : "") + std::to_string(a / 100);
    const long frac = a % 100;
    if (frac != 0) {
        out += '.';
        out += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
    }
    return out;
}

void TeamStandingRow::MarkUserTeam(bool isUser) {
    if (UserHighlight) UserHighlight->SetActive(isUser);
    // The player's line is set in bold throughout.
    for (Text* t : {TeamName, MatchPlayed, MatchWon, MatchLost, TotalPoint, RunRate})
        if (t) t->bold = isUser || t == TeamName || t == TotalPoint;
}

void TeamStandingRow::SetData(const std::string& team, int played, int won, int lost, int point, float rr) {
    if (TeamName) TeamName->text = team;
    if (MatchPlayed) MatchPlayed->text = std::to_string(played);
    if (MatchWon) MatchWon->text = std::to_string(won);
    if (MatchLost) MatchLost->text = std::to_string(lost);
    if (TotalPoint) TotalPoint->text = std::to_string(point);
    if (RunRate) RunRate->text = RunRateText(rr);
    team_id = TeamData::GetIdFromName(team);
}
