/*
 * Swaps the striker's stumps between standing and broken by resetting one animation before playing
 * the other; the non-striker's stumps are only played standing.
 */
#include "match/actors/WicketManager.h"

#include "animation/AnimationManager.h"

void WicketManager::Start() { ResetWickets(); }

void WicketManager::ResetWickets() {
    if (WicketBreakStrike) WicketBreakStrike->Reset();
    if (WicketIdleStrike) WicketIdleStrike->PlayAnim(false);
    if (WicketIdleNonStrike) WicketIdleNonStrike->PlayAnim(false);
}

void WicketManager::StrikerWicketBreak() {
    if (WicketIdleStrike) WicketIdleStrike->Reset();
    if (WicketBreakStrike) WicketBreakStrike->PlayAnim(false);
}
