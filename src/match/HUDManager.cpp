#include "match/HUDManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/BallDynamics.h"
#include "match/BallResult.h"
#include "match/HUDFooter.h"
#include "match/ShotFeedback.h"
#include "modes/ChallengeManager.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/Milestones.h"
#include "modes/PowerUpData.h"
#include "modes/PowerUpSelectElement.h"

namespace {
void Show(Component* c, bool on) {
    if (c && c->gameObject) c->gameObject->SetActive(on);
}
}  // namespace

void HUDManager::Awake() {
    if (ReverseBallPopup) ReverseBallPopup->SetActive(false);
}

void HUDManager::ShowBallResult(int score, MatchContext::OUT_TYPE outState, int addedRun, float dist) {
    if (ReportObserver) ReportObserver(score, outState, addedRun, dist);
    MatchContext* gc = Match();
    if (gc && gc->LeavingMatch()) {
        Debug::Log(Debug::Str("HUDManager: delivery report (", score, ") after the match was left; not counted"));
        return;
    }
    // Each delivery counts once: a second report of the same ball would add a ball, its runs
    // or a wicket that never happened.
    if (gc) {
        if (gc->deliveryNumber == lastReportedDelivery) {
            Debug::LogWarning(Debug::Str("HUDManager: second report for delivery ", gc->deliveryNumber, " (score ",
                                         score, ", out type ", static_cast<int>(outState), ") ignored"));
            return;
        }
        lastReportedDelivery = gc->deliveryNumber;
    }
    ++reportsCounted;

    // Where the ball went joins its mark (the result page's wagon wheel).
    BallMark where;
    if (gc && gc->Ball) {
        const BallDynamics::HitTrack t = gc->Ball->WhereHitWent();
        where.hit = t.hit;
        where.angle = t.angle;
        where.reach = t.reach;
    }
    ChallengeManager::GetInstance()->UpdateScore(std::max(score, 0) + addedRun, score == -1, &where);
    Milestones::GetInstance()->OnBall(score, addedRun);
    if (FooterManager) FooterManager->UpdateResult();
    if (BallCycleFeedBack) BallCycleFeedBack->ShowResult(score, outState, dist);
    if (gc && gc->Feedback) gc->Feedback->ShowOutcome(score, outState, dist, where.hit, where.angle, where.reach);
}

void HUDManager::ShowPowerUpButtons(bool isFirstBall) {
    PowerUpData* pd = PowerUpData::GetInstance();
    if (PwBtn_SuperShot && PwBtn_SuperShot->Selected()) {
        // Last ball's super shot is over.
        if (PowerUpUI) PowerUpUI->HudShowDisableLast();
        PwBtn_SuperShot->ToggleSelecton();
    }
    const int superShots = pd->GetPowerUpCount(PowerUpData::SUPER_SHOT);
    // Daily and shared challenges: no super shots or reversed balls.
    const bool shared = PowerUpUI && PowerUpUI->SharedRules();
    Show(PwBtn_SuperShot, superShots >= 1 && !shared);
    Show(PwBtn_ReverseBall, pd->GetPowerUpCount(PowerUpData::REVERSE_BALL) >= 1 && !isFirstBall && !shared);
    if (PwBtn_SuperShot && PwBtn_SuperShot->CountText)
        PwBtn_SuperShot->CountText->text = "x" + std::to_string(superShots);
}

void HUDManager::OnSuperShot() {
    if (!PwBtn_SuperShot || (PowerUpUI && PowerUpUI->SharedRules())) return;
    PwBtn_SuperShot->ToggleSelecton();
    if (!PowerUpUI) return;
    if (PwBtn_SuperShot->Selected())
        PowerUpUI->EnableHudShow(PowerUpData::SUPER_SHOT);
    else
        PowerUpUI->HudShowDisableLast();
}

void HUDManager::OnReverseBall() {
    if (PowerUpUI && PowerUpUI->SharedRules()) return;
    if (PowerUpData::GetInstance()->GetPowerUpCount(PowerUpData::REVERSE_BALL) < 1) return;
    if (!ChallengeManager::GetInstance()->CanReverseLastBall()) {
        Debug::Log("HUDManager: the last ball has already been taken back");
        return;
    }
    if (ReverseBallPopup) ReverseBallPopup->SetActive(true);
}

void HUDManager::ReverseBallConfirm() {
    PowerUpData* pd = PowerUpData::GetInstance();
    ChallengeManager* cm = ChallengeManager::GetInstance();
    if (ReverseBallPopup) ReverseBallPopup->SetActive(false);
    if (PowerUpUI && PowerUpUI->SharedRules()) return;
    // A second confirm (or one with nothing to take back) must not spend a power-up.
    if (pd->GetPowerUpCount(PowerUpData::REVERSE_BALL) < 1 || !cm->CanReverseLastBall()) {
        Debug::LogWarning("HUDManager: no ball to take back; the reverse ball is not spent");
        return;
    }
    cm->ReverseLastBall();
    if (FooterManager) FooterManager->UpdateResult();
    pd->UsedPowerUp(PowerUpData::REVERSE_BALL);
    if (PwBtn_ReverseBall) PwBtn_ReverseBall->SetElementData(pd->GetPowerUpCount(PowerUpData::REVERSE_BALL));
}

void HUDManager::OnReverseBallCancel() {
    if (ReverseBallPopup) ReverseBallPopup->SetActive(false);
}
