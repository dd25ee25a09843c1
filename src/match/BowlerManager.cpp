/*
 * Drives the bowler's animations and picks who bowls the next ball. The standing loop shows
 * between balls; StartBowlerRun swaps it for a run-up, whose release frame calls back here to
 * start the ball's flight, and Reset brings the stand back. The bowler's type and OverTheWicket
 * together choose both the standing spot and the run-up, so the stand has to be placed again
 * whenever either changes.
 */
#include "match/BowlerManager.h"

#include <string>

#include "animation/AnimationManager.h"
#include "animation/FrameManager.h"
#include "engine/GameObject.h"
#include "match/BallDynamics.h"
#include "match/core/MatchContext.h"

void BowlerManager::Awake() {
    curBowler = {BowlerAttribute::FAST, 100, 100, 0};
    if (SpinnerForBall && SpinnerForBall(0)) SetBowler(BowlerAttribute::OFF_SPIN, false);
}

// Each run-up is given one event under the key OnFrameEventTrigger checks for; the stand is given
// no event list, as no ball leaves from it.
void BowlerManager::Start() {
    const std::vector<AnimationManager::EventData> fastRelease{{FAST_RELEASE_FRAME, RELEASE_EVENT}};
    const std::vector<AnimationManager::EventData> spinRelease{{OFF_SPIN_RELEASE_FRAME, RELEASE_EVENT}};
    if (BowlerStand) BowlerStand->Init(this);
    if (FastBowler_RO) FastBowler_RO->Init(this, fastRelease);
    if (FastBowler_RR) FastBowler_RR->Init(this, fastRelease);
    if (OffSpinBowler_RO) OffSpinBowler_RO->Init(this, spinRelease);
    if (OffSpinBowler_RR) OffSpinBowler_RR->Init(this, spinRelease);

    OverTheWicket = false;
    PlaceStand();
    curBowlerAnim = BowlerStand;
    if (curBowlerAnim) curBowlerAnim->PlayAnim(true);
}

Vector2 BowlerManager::StandPosition() const {
    if (curBowler.type == BowlerAttribute::FAST) return OverTheWicket ? FastPos_RO : FastPos_RR;
    return OverTheWicket ? OffSpinPos_RO : OffSpinPos_RR;
}

// Moves only x and y; the stand keeps the z it already has.
void BowlerManager::PlaceStand() {
    if (!BowlerStand) return;
    Vector2 at = StandPosition();
    Vector3& p = BowlerStand->transform().localPosition;
    p = {at.x, at.y, p.z};
}

// The outgoing animation is reset before the pointer moves on, since afterwards nothing here would
// know which one to reset.
void BowlerManager::StartBowlerRun() {
    if (curBowlerAnim) curBowlerAnim->Reset();
    if (curBowler.type == BowlerAttribute::FAST)
        curBowlerAnim = OverTheWicket ? FastBowler_RO : FastBowler_RR;
    else
        curBowlerAnim = OverTheWicket ? OffSpinBowler_RO : OffSpinBowler_RR;
    if (curBowlerAnim) curBowlerAnim->PlayAnim(false);
}

void BowlerManager::OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) {
    if (!frame || frame->EventKey != RELEASE_EVENT) return;
    MatchContext* gc = Match();
    if (gc && gc->Ball) gc->Ball->StartBowlerBowl();
}

void BowlerManager::OnAnimCycleEnd(AnimationManager* anim) {}

void BowlerManager::Reset() {
    if (curBowlerAnim) curBowlerAnim->Reset();
    curBowlerAnim = BowlerStand;
    PlaceStand();
    if (BowlerStand) BowlerStand->PlayAnim(true);
    // The ball just bowled has been counted: after the last ball of an over the other
    // bowler takes over, round the wicket.
    MatchContext* gc = Match();
    // The count is also the zero-based number of the next ball: after six balls SpinnerForBall(6)
    // asks about the seventh, and 6 % 6 == 0 marks the new over.
    const int balls = gc ? gc->BallsBowled() : 0;
    if (SpinnerForBall) {
        // A bowling chosen for the nets: the bowler it names, round the wicket at each new over.
        const auto type = SpinnerForBall(balls) ? BowlerAttribute::OFF_SPIN : BowlerAttribute::FAST;
        // A new over calls SetBowler even when the type stays the same, because that call also
        // puts the side back.
        if (type != curBowler.type || balls % 6 == 0) SetBowler(type, false);
    } else if (balls % 6 == 0)
        SetBowler(curBowler.type == BowlerAttribute::FAST ? BowlerAttribute::OFF_SPIN : BowlerAttribute::FAST, false);
}

void BowlerManager::SetBowler(BowlerAttribute::BOWLER_TYPE type, bool isRight) {
    curBowler.speed = 100;
    OverTheWicket = isRight;
    if (type == BowlerAttribute::FAST) {
        curBowler.swing = 100;
        curBowler.spin = 0;
    } else {
        curBowler.swing = 0;
        curBowler.spin = 100;
    }
    // Must come before PlaceStand, which reads the type to choose the spot.
    curBowler.type = type;
    PlaceStand();
}
