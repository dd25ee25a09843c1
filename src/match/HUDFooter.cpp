/*
 * Turns the match record into the footer's texts and the batting side's logo. The logo is set once
 * in Start, while UpdateResult writes the texts again from a score it fetches on each call, so the
 * record has to change before it is called. Without a match a default record is shown.
 */
#include "match/HUDFooter.h"

#include "engine/UI.h"
#include "modes/TeamData.h"

std::string HUDFooter::ScoreText(const MatchContext::Score& r) {
    return std::to_string(r.currentRun) + "/" + std::to_string(r.currentWicket);
}

std::string HUDFooter::OverText(int balls) {
    return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}

std::string HUDFooter::RequiredRateText(const ChallengeManager::ChallengeDataBundle& r) {
    MatchContext::Score score;
    score.isFirstInnings = r.isFirstInnings;
    score.runsToMake = r.runsToMake;
    score.ballToFace = r.ballToFace;
    return RequiredRateText(score);
}

// Rounds in whole numbers: 65 runs from 48 balls gives (65 * 1200 + 48) / 96 = 813, read as 8.13.
// The guard on ballToFace also keeps the division from meeting zero.
std::string HUDFooter::RequiredRateText(const MatchContext::Score& r) {
    if (r.isFirstInnings || r.runsToMake < 1 || r.ballToFace < 1) return "";
    // In hundredths, rounded half up, so 8.125 reads 8.13 on every machine.
    const long hundredths = (static_cast<long>(r.runsToMake) * 600 * 2 + r.ballToFace) / (2L * r.ballToFace);
    std::string cents = std::to_string(hundredths % 100);
    // Keeps 605 hundredths reading 6.05 and not 6.5.
    if (cents.size() < 2) cents = "0" + cents;
    return "RRR " + std::to_string(hundredths / 100) + "." + cents;
}

void HUDFooter::Start() {
    const MatchContext* gc = Match();
    const MatchContext::Score r = gc ? gc->CurrentScore() : MatchContext::Score{};
    if (Logo) Logo->sprite = TeamData::GetLogo(static_cast<TeamData::TEAM_IDS>(r.battingTeamId));
    UpdateResult();
}

void HUDFooter::UpdateResult() {
    const MatchContext* gc = Match();
    const MatchContext::Score r = gc ? gc->CurrentScore() : MatchContext::Score{};
    if (Score) Score->text = ScoreText(r);
    if (Over) Over->text = OverText(r.currentBall);
    if (InfoString) InfoString->text = FixedInfo.empty() ? r.challengeText : FixedInfo;
    if (RequiredRate) RequiredRate->text = FixedInfo.empty() ? RequiredRateText(r) : "";
}
