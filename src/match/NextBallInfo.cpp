#include "match/NextBallInfo.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "match/HUDManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/MovementControl.h"
#include "match/core/MatchContext.h"
#include "modes/PowerUpData.h"
#include "modes/PowerUpSelectElement.h"

namespace {
void ShowMoveControl(const MatchContext* gc, bool on) {
    if (gc && gc->BattingUI && gc->BattingUI->MoveBatsman && gc->BattingUI->MoveBatsman->gameObject)
        gc->BattingUI->MoveBatsman->gameObject->SetActive(on);
}
}  // namespace

void NextBallInfo::ShowNextBallInfo(const std::string& info, const std::string& side, bool isFirstBall) {
    if (BowlInfo) BowlInfo->text = info;
    if (BowlSide) BowlSide->text = side;
    gameObject->SetActive(true);
    // The batsman can take his guard while the panel is up; the play button hides the handle.
    ShowMoveControl(Match(), true);
    MatchContext* gc = Match();
    if (gc && gc->HudElements) gc->HudElements->ShowPowerUpButtons(isFirstBall);
}

void NextBallInfo::OnFaceBowler() {
    gameObject->SetActive(false);
    MatchContext* gc = Match();
    if (gc) gc->SetPauseState(false);
    ShowMoveControl(Match(), false);
    // Taking the last ball back is for between balls; while this one is played the button goes
    // (RUN comes up where it stands) and comes back with the next panel.
    if (PowerUpSelectElement* reverse = (gc && gc->HudElements) ? gc->HudElements->PwBtn_ReverseBall : nullptr)
        reverse->gameObject->SetActive(false);
    PowerUpSelectElement* superShot = (gc && gc->HudElements) ? gc->HudElements->PwBtn_SuperShot : nullptr;
    if (superShot && superShot->Selected()) {
        // The super shot is spent when the ball starts, whether or not the shot connects.
        gc->SpendPowerUp(PowerUpData::SUPER_SHOT);
        if (superShot->CountText) superShot->CountText->text = "x" + std::to_string(gc->PowerUpsOwned(PowerUpData::SUPER_SHOT));
    }
}
