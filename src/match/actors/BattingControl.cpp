/*
 * Keeps the shot type chosen with the on-screen button and hands it, with the angle of a swipe, to
 * the batsman. The button steps through the types in a fixed cycle and its picture is redrawn
 * after each change. Awake hides the button and Reset brings it back, resetting the run controls
 * and movement handle too.
 */
#include "match/actors/BattingControl.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/MovementControl.h"
#include "match/actors/RBTWControl.h"
#include "match/actors/SwipeControl.h"
#include "match/core/MatchContext.h"

namespace {
Component* RunControlsComponent(RBTWControl* r) {
    return r;
}
void ResetRunControls(RBTWControl* r) {
    if (r) r->Reset();
}
}  // namespace

void BattingControl::Awake() {
    curShotType = LOFTED;
    if (SwipwBatting) SwipwBatting->Reset();
    ShowSelectedType();
    SetUIControlState(false);
}

void BattingControl::Start() {
    // The run controls appear only after a hit.
    if (Component* r = RunControlsComponent(Rbtw)) r->gameObject->SetActive(false);
}

SpritePtr BattingControl::SpriteFor(SHOT_TYPE type) const {
    switch (type) {
        case LOFTED: return LoftSprite;
        case GROUNDED: return GroundSprite;
        case DEFENSIVE: return DefenseSprite;
    }
    return nullptr;
}

void BattingControl::ShowSelectedType() {
    if (!ShotTypeButton) return;
    // The cast gives null when the target graphic is unset or is not an Image; the Image on the
    // button's own object is then used.
    Image* picture = dynamic_cast<Image*>(ShotTypeButton->targetGraphic);
    if (!picture) picture = ShotTypeButton->gameObject->GetComponent<Image>();
    if (picture) picture->sprite = SpriteFor(curShotType);
}

void BattingControl::SetShotButtonStateSwitch() {
    switch (curShotType) {
        // The cycle is lofted, defensive, grounded and back to lofted, so three presses return to
        // the same type.
        case LOFTED: curShotType = DEFENSIVE; break;
        case DEFENSIVE: curShotType = GROUNDED; break;
        case GROUNDED: curShotType = LOFTED; break;
    }
    ShowSelectedType();
}

void BattingControl::SetUIControlState(bool visible) {
    if (ShotTypeButton) ShotTypeButton->gameObject->SetActive(visible);
}

void BattingControl::PlayShot(float degree) {
    MatchContext* gc = Match();
    if (gc && gc->Batsman) gc->Batsman->PlayShotAnim(curShotType, degree);
}

// The chosen shot type is left as it was, so the player's choice carries over a reset.
void BattingControl::Reset() {
    SetUIControlState(true);
    ResetRunControls(Rbtw);
    if (MoveBatsman) MoveBatsman->Reset();
}
