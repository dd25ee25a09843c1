/*
 * Turns the active challenge record into the footer's texts. Start sets the logo once, then runs
 * the same refresh that HUDManager calls after a delivery is counted or taken back.
 */
#include "match/HUDFooter.h"

#include "engine/UI.h"
#include "modes/TeamData.h"

std::string HUDFooter::ScoreText(const ChallengeManager::ChallengeDataBundle& r) {
    return std::to_string(r.currentRun) + "/" + std::to_string(r.currentWicket);
}

// Six balls make an over: 22 balls give 22 / 6 = 3 and 22 % 6 = 4, so "3.4".
std::string HUDFooter::OverText(int balls) {
    return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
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
}
