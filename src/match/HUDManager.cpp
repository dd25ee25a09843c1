/*
 * Passes each delivery's outcome on to the footer, the result display and the shot feedback, and
 * runs the two in-match power-up buttons. A super shot is a selection that lasts until the buttons
 * are next shown. A reverse ball takes two steps: the button only opens the pop-up, and the
 * confirmation takes the ball back and spends the power-up. Both refuse to work under shared
 * rules.
 */
#include "match/HUDManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/BallDynamics.h"
#include "match/BallResult.h"
#include "match/HUDFooter.h"
#include "match/MatchReplay.h"
#include "match/ShotFeedback.h"
#include "modes/MatchPowerUpSelect.h"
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

// The outcome doesn't carry where the hit went, so that is asked of the ball; with no ball the
// feedback gets a default track.
void HUDManager::ShowBallResult(const MatchContext::Outcome& outcome) {
    ++reportsCounted;
    if (FooterManager) FooterManager->UpdateResult();
    if (BallCycleFeedBack) BallCycleFeedBack->ShowResult(outcome);
    MatchContext* gc = Match();
    if (gc && gc->Feedback) {
        const BallDynamics::HitTrack where = gc->Ball ? gc->Ball->WhereHitWent() : BallDynamics::HitTrack{};
        gc->Feedback->ShowOutcome(outcome, where.hit, where.angle, where.reach);
    }
}

void HUDManager::ShowPowerUpButtons(bool isFirstBall) {
    MatchContext* gc = Match();
    if (PwBtn_SuperShot && PwBtn_SuperShot->Selected()) {
        // Last ball's super shot is over.
        if (PowerUpUI) PowerUpUI->HudShowDisableLast();
        PwBtn_SuperShot->ToggleSelecton();
    }
    // Counted afresh each time, and 0 without a match, which hides the button.
    const int superShots = gc ? gc->PowerUpsOwned(PowerUpData::SUPER_SHOT) : 0;
    // Daily and shared challenges: no super shots or reversed balls.
    const bool shared = PowerUpUI && PowerUpUI->SharedRules();
    Show(PwBtn_SuperShot, superShots >= 1 && !shared);
    Show(PwBtn_ReverseBall, gc && gc->PowerUpsOwned(PowerUpData::REVERSE_BALL) >= 1 && !isFirstBall && !shared);
    if (PwBtn_SuperShot && PwBtn_SuperShot->CountText)
        PwBtn_SuperShot->CountText->text = "x" + std::to_string(superShots);
}

void HUDManager::OnSuperShot() {
    if (!PwBtn_SuperShot || (PowerUpUI && PowerUpUI->SharedRules())) return;
    // Toggled first, so Selected() below tells the new state: on shows the power-up in the HUD,
    // off takes it down.
    PwBtn_SuperShot->ToggleSelecton();
    if (!PowerUpUI) return;
    if (PwBtn_SuperShot->Selected())
        PowerUpUI->EnableHudShow(PowerUpData::SUPER_SHOT);
    else
        PowerUpUI->HudShowDisableLast();
}

void HUDManager::OnReverseBall() {
    if (PowerUpUI && PowerUpUI->SharedRules()) return;
    MatchContext* gc = Match();
    if (!gc || gc->PowerUpsOwned(PowerUpData::REVERSE_BALL) < 1) return;
    if (!gc->CanTakeBackLastBall()) {
        Debug::Log("HUDManager: the last ball has already been taken back");
        return;
    }
    if (ReverseBallPopup) ReverseBallPopup->SetActive(true);
}

// The pop-up closes before any check, so a refused confirmation doesn't leave it open.
void HUDManager::ReverseBallConfirm() {
    MatchContext* gc = Match();
    if (ReverseBallPopup) ReverseBallPopup->SetActive(false);
    if (!gc) return;
    if (PowerUpUI && PowerUpUI->SharedRules()) return;
    // A second confirm (or one with nothing to take back) must not spend a power-up.
    if (gc->PowerUpsOwned(PowerUpData::REVERSE_BALL) < 1 || !gc->CanTakeBackLastBall()) {
        Debug::LogWarning("HUDManager: no ball to take back; the reverse ball is not spent");
        return;
    }
    // The order matters: the ball is taken back before the footer reads the score, and the
    // power-up is spent before the button reads how many are left.
    gc->TakeBackLastBall();
    // The ball leaves the replay's record as it leaves the score and the ball-by-ball row.
    if (gc->Replay) gc->Replay->Forget();
    if (FooterManager) FooterManager->UpdateResult();
    gc->SpendPowerUp(PowerUpData::REVERSE_BALL);
    if (PwBtn_ReverseBall) PwBtn_ReverseBall->SetElementData(gc->PowerUpsOwned(PowerUpData::REVERSE_BALL));
}

void HUDManager::OnReverseBallCancel() {
    if (ReverseBallPopup) ReverseBallPopup->SetActive(false);
}
