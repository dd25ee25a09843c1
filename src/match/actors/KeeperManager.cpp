#include "match/actors/KeeperManager.h"

#include <cmath>

#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/core/MatchContext.h"

void KeeperManager::Start() {
    for (AnimationManager* a : {KeeperIdle, KeeperSit, KeeperKeepNormal, KeeperKeepJump})
        if (a) a->Init();
    animFlipped = false;
    currentKeeperAnim = KeeperIdle;
    curState = IDLE;
    if (currentKeeperAnim) currentKeeperAnim->PlayAnim(false);
}

void KeeperManager::Switch(AnimationManager* next) {
    if (currentKeeperAnim) currentKeeperAnim->Reset();
    currentKeeperAnim = next;
    if (currentKeeperAnim) currentKeeperAnim->PlayAnim(false);
}

void KeeperManager::KeeperReady() {
    Switch(KeeperSit);
    curState = SIT_DOWN;
}

void KeeperManager::SetKeepBall(Vector3 pos, float reachTime) {
    const float x = pos.x;
    float delay;
    KEEPER_ANIM_STATE state;
    if (x > TAKE_MIN_X && x < TAKE_MAX_X) {
        delay = reachTime - (KeeperKeepNormal ? KeeperKeepNormal->GetTimeTillFrame(TAKE_FRAME) : 0.f);
        state = KEEP_NORMAL;
    } else {
        delay = reachTime - (KeeperKeepJump ? KeeperKeepJump->GetTimeTillFrame(DIVE_FRAME) : 0.f);
        state = KEEP_JUMP;
    }
    const bool mirrored = x < MIRROR_X;
    // One take per delivery: a newer prediction replaces one still waiting.
    if (takeRoutine_) StopRoutine(takeRoutine_);
    takeRoutine_ = StartRoutine(TriggerKeeperKeep(delay, state, mirrored));
}

namespace {
bool MatchPaused(const MatchContext* match) {
    return match && match->GamePaused();
}
}  // namespace

Routine KeeperManager::TriggerKeeperKeep(float t, KEEPER_ANIM_STATE keepState, bool isFlip) {
    // The lead time counts only while the match runs: the ball holds still while the game is
    // paused, so the gloves must wait with it to close as it arrives.
    double left = t;
    if (left > 1e-6) {
        do {
            co_await NextFrame();
            if (!MatchPaused(Match())) left -= Time::deltaTime;
        } while (left > 1e-6);
    }
    takeRoutine_ = 0;
    Switch(keepState == KEEP_JUMP ? KeeperKeepJump : KeeperKeepNormal);
    animFlipped = isFlip;
    if (currentKeeperAnim) {
        Vector3& s = currentKeeperAnim->transform().localScale;
        s.x = isFlip ? -std::fabs(s.x) : std::fabs(s.x);
    }
    curState = keepState;
}

float KeeperManager::GetKeeperOffset() const {
    switch (curState) {
        case KEEP_NORMAL: return animFlipped ? 40.f : 110.f;
        case KEEP_JUMP: return animFlipped ? -40.f : 170.f;
        default: return 0.f;
    }
}

void KeeperManager::Reset() {
    // A take still waiting belongs to the delivery that just ended.
    if (takeRoutine_) StopRoutine(takeRoutine_);
    takeRoutine_ = 0;
    animFlipped = false;
    Switch(KeeperIdle);
    curState = IDLE;
}
