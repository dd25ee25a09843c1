#pragma once
// The wicket keeper: crouches as the bowler runs in, and when the ball's flight predicts where
// and when a bowled ball reaches him, starts a take (or a dive, wide of him) early enough
// that his gloves close as it arrives. Tells the ball where his gloves are.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "match/core/MatchActor.h"

class AnimationManager;

class KeeperManager : public Component, public MatchActor {
public:
    enum KEEPER_ANIM_STATE : int32_t {
        IDLE = 0,
        KEEP_NORMAL = 1,
        KEEP_JUMP = 2,
        SIT_DOWN = 3,
    };

    // Set in the scene: standing, crouching, taking the ball (gloves close on frame 3),
    // diving (gloves close on frame 4).
    AnimationManager* KeeperIdle = nullptr;
    AnimationManager* KeeperSit = nullptr;
    AnimationManager* KeeperKeepNormal = nullptr;
    AnimationManager* KeeperKeepJump = nullptr;

    AnimationManager* currentKeeperAnim = nullptr;
    KEEPER_ANIM_STATE curState = IDLE;
    bool animFlipped = false;  // the take or dive is mirrored to the keeper's left

    // A ball at the keeper line strictly between these is taken standing; else he dives.
    static constexpr float TAKE_MIN_X = -40.f;
    static constexpr float TAKE_MAX_X = 120.f;
    // A ball left of this is taken to the keeper's left (mirrored).
    static constexpr float MIRROR_X = 64.f;
    static constexpr int TAKE_FRAME = 3;  // frame of the take where the gloves close
    static constexpr int DIVE_FRAME = 4;  // frame of the dive where the gloves close

    void KeeperReady();
    // pos: where the bowled ball reaches the keeper line; reachTime: seconds until then.
    void SetKeepBall(Vector3 pos, float reachTime);
    // Ground x of the gloves.
    float GetKeeperOffset() const;
    void Reset();

    void Start() override;

private:
    Routine TriggerKeeperKeep(float t, KEEPER_ANIM_STATE keepState, bool isFlip);
    void Switch(AnimationManager* next);

    int takeRoutine_ = 0;
};
