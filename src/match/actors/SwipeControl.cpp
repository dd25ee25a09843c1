/*
 * Turns one touch into at most one shot. Update() passes the first touch to OnTouchBegan(),
 * OnTouchMove() and OnTouchEnd() by phase, and each does nothing unless AcceptsInput() allows it.
 * The beginning stores the start point and the batsman's position, the moves draw the arrow from
 * them and set isPressed, and the release calls PlayShot() only when isPressed is set. Reset()
 * then hides the arrow but leaves swipeLength alone, so SwipeDistance() still answers for the
 * finished swipe until the next accepted touch begins.
 */
#include "match/actors/SwipeControl.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "match/core/MatchContext.h"

namespace {
void Show(Image* img, bool shown) {
    if (img) img->gameObject->SetActive(shown);
}
bool Shown(const Image* img) { return img && img->gameObject->activeSelf(); }
void Place(Image* img, Vector3 at) {
    if (img) img->transform().localPosition = at;
}
// Length of the swipe in units of the picture's own width (0 for a picture without width).
float Stretch(const Image* img, float length) { return img->size.x > 0 ? length / img->size.x : 0.f; }
}  // namespace

void SwipeControl::Awake() {
    // The mouse already acts as the first touch in this engine; nothing to switch on.
    shotSwipeEnable = true;
    positionOffset = {0, 0, 0};
    // Both pointers must be set before Reset(), which hides only the arrows they point at.
    loftedArrow = arrow_d0;
    directionIndicator = loftedArrowShadow;
    Reset();
}

float SwipeControl::AngleOf(Vector2 v) { return std::atan2(v.y, v.x) * DEG_PER_RAD; }

BattingControl* SwipeControl::Owner() const {
    MatchContext* gc = Match();
    return gc ? gc->BattingUI : nullptr;
}

BatsmanManager* SwipeControl::Striker() const {
    MatchContext* gc = Match();
    return gc ? gc->Batsman : nullptr;
}

// Without a batting HUD the shot counts as lofted.
bool SwipeControl::LoftedSelected() const {
    BattingControl* owner = Owner();
    return (owner ? owner->ShotTypeSelection() : BattingControl::LOFTED) == BattingControl::LOFTED;
}

// Without a match there is no input, while a missing striker blocks nothing.
bool SwipeControl::AcceptsInput() const {
    MatchContext* gc = Match();
    if (!shotSwipeEnable || !gc || gc->GamePaused() || gc->CheckBallHit()) return false;
    BatsmanManager* b = Striker();
    return !(b && b->isPlayingShot());
}

void SwipeControl::Update() {
    if (Input::touchCount() < 1) return;
    const Touch t = Input::GetTouch(0);
    switch (t.phase) {
        case TouchPhase::Began:
            // A new touch ends any swipe whose release went unread (the match was paused
            // under the finger), so that release can never be played later as a shot.
            if (!AcceptsInput()) isPressed = false;
            OnTouchBegan(t.position);
            break;
        case TouchPhase::Moved: OnTouchMove(t.position); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: OnTouchEnd(t.position); break;
        case TouchPhase::Stationary: break;
    }
}

// The narrow bands around 90 and -90 are tested first because the diagonal bands contain them: 80
// gives arrow_d90, 75 and 120 give arrow_d45, and 20 or 170 falls through to arrow_d0.
Image* SwipeControl::LoftedArrowFor(float angle) const {
    if ((angle > 75 && angle <= 105) || (angle >= -105 && angle < -75)) return arrow_d90;
    if ((angle > 30 && angle <= 150) || (angle >= -150 && angle < -30)) return arrow_d45;
    return arrow_d0;
}

void SwipeControl::OnTouchBegan(Vector2 point) {
    if (!AcceptsInput()) return;
    swipeLength = 0;
    swipeStart = point;
    BatsmanManager* b = Striker();
    positionOffset = b ? b->GetBatsmanPosition() : Vector3{};
    if (LoftedSelected()) {
        directionIndicator = loftedArrowShadow;
        Place(loftedArrow, positionOffset);
    } else {
        directionIndicator = normalArrow;
    }
    Place(directionIndicator, positionOffset);
}

void SwipeControl::OnTouchMove(Vector2 point) {
    if (!AcceptsInput()) return;
    swipeLength = Vector2::Distance(swipeStart, point);
    // At or below the threshold nothing is redrawn and isPressed keeps its value, so a swipe drawn
    // back to its start is still played on release.
    if (swipeLength <= MIN_SWIPE) return;
    const bool lofted = LoftedSelected();
    if (directionIndicator && !Shown(directionIndicator)) {
        Show(directionIndicator, true);
        if (lofted) Show(loftedArrow, true);
    }
    const float angle = AngleOf(point - swipeStart);
    if (directionIndicator) {
        // A picture 200 wide under a 150-pixel swipe is scaled by 0.75.
        const float L = Stretch(directionIndicator, swipeLength);
        directionIndicator->transform().localScale = {L, L, 1};
        directionIndicator->transform().localRotation = angle;
    }
    if (lofted) {
        Image* chosen = LoftedArrowFor(angle);
        // Only the arrow in use was placed when the touch began, so a newly chosen one has to be
        // placed before it is shown.
        if (chosen != loftedArrow) {
            Show(loftedArrow, false);
            loftedArrow = chosen;
            Place(loftedArrow, positionOffset);
            Show(loftedArrow, true);
        }
        if (loftedArrow) {
            const float A = Stretch(loftedArrow, swipeLength);
            // A leftward swipe mirrors the curved arrow, so it still bows upwards.
            const float A2 = (angle > 90 || angle <= -90) ? -A : A;
            loftedArrow->transform().localRotation = angle;
            loftedArrow->transform().localScale = {A, A2, 1};
        }
    }
    isPressed = true;
    if (BattingControl* owner = Owner()) owner->SetUIControlState(false);
}

void SwipeControl::OnTouchEnd(Vector2 point) {
    if (!AcceptsInput()) return;
    MatchContext* gc = Match();
    if (isPressed && !gc->GamePaused()) {
        swipeEnd = point;
        // Measured again at the release point and before PlayShot(), so SwipeDistance() already
        // gives the final length during that call.
        swipeLength = Vector2::Distance(swipeStart, swipeEnd);
        const float degree = AngleOf(swipeEnd - swipeStart);
        if (BattingControl* owner = Owner()) {
            owner->PlayShot(degree);
            owner->SetUIControlState(true);
        }
    }
    Reset();
}

void SwipeControl::Reset() {
    isPressed = false;
    shotSwipeEnable = true;
    if (directionIndicator) {
        directionIndicator->transform().localScale = {0, 0, 0};
        Show(directionIndicator, false);
    }
    if (LoftedSelected() && loftedArrow) {
        loftedArrow->transform().localScale = {0, 0, 0};
        Show(loftedArrow, false);
    }
}
