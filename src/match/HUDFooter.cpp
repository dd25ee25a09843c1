#include "match/HUDFooter.h"

#include "engine/UI.h"
#include "modes/TeamData.h"

std::string HUDFooter::ScoreText(const ChallengeManager::ChallengeDataBundle& r) {
    return std::to_string(r.currentRun) + "/" + std::to_string(r.currentWicket);
}

std::string HUDFooter::OverText(int balls) {
    return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}

std::string HUDFooter::RequiredRateText(const ChallengeManager::ChallengeDataBundle& r) {
    if (r.isFirstInnings || r.runsToMake < 1 || r.ballToFace < 1) return "";
    // In hundredths, rounded half up, so 8.125 reads 8.13 on every machine.
    const long hundredths = (static_cast<long>(r.runsToMake) * 600 * 2 + r.ballToFace) / (2L * r.ballToFace);
    std::string cents = std::to_string(hundredths % 100);
    if (cents.size() < 2) cents = "0" + cents;
    return "RRR " + std::to_string(hundredths / 100) + "." + cents;
}

void HUDFooter::Start() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    if (Logo) Logo->sprite = TeamData::GetLogo(cm->GetBattingTeamID());
    UpdateResult();
}

void HUDFooter::UpdateResult() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    const ChallengeManager::ChallengeDataBundle r = cm->CurrentChallenge();
    if (Score) Score->text = ScoreText(r);
    if (Over) Over->text = OverText(r.currentBall);
    if (InfoString) InfoString->text = FixedInfo.empty() ? cm->GetChallengeString() : FixedInfo;
    if (RequiredRate) RequiredRate->text = FixedInfo.empty() ? RequiredRateText(r) : "";
}
