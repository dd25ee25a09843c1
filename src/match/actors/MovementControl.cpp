/*
 * Turns a horizontal drag into the batsman's sideways offset: the first drag call stores the start
 * point, later ones move the handle and the striker together by the distance from it, and the end
 * of the drag clears the flag so that the next one measures afresh.
 */
#include "match/actors/MovementControl.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "match/actors/BatsmanManager.h"
#include "match/core/MatchContext.h"

BatsmanManager* MovementControl::Striker() const {
    MatchContext* gc = Match();
    return gc ? gc->Batsman : nullptr;
}

void MovementControl::OnDragBatsman() {
    if (Input::touchCount() == 0) return;
    const Vector2 touch = Input::GetTouch(0).position;
    if (!started) {
        // The first call of a drag only marks where it begins.
        started = true;
        startPos = touch;
        return;
    }
    const float diff = touch.x - startPos.x;
    // A refused offset, NaN included, returns before either is moved, so handle and batsman stay
    // in step.
    if (!(diff > MIN_OFFSET && diff < MAX_OFFSET)) return;
    if (MoveIndecator) MoveIndecator->transform().localPosition.x = diff;
    if (BatsmanManager* b = Striker()) b->MoveBatsman(diff);
}

void MovementControl::OnDragEnd() { started = false; }

void MovementControl::Reset() {
    started = false;
    if (MoveIndecator) MoveIndecator->transform().localPosition.x = 0;
    if (BatsmanManager* b = Striker()) b->MoveBatsman(0);
}

float MovementControl::MoveOffset() const { return MoveIndecator ? MoveIndecator->transform().localPosition.x : 0.f; }
