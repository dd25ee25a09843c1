#pragma once
// The computer's bowler: stands at the top of the run-up between balls, runs in when the
// delivery cycle asks, lets the ball go on the run-up's "release_ball" frame and changes from
// the fast bowler to the off-spinner (and back) at the end of every over, always round the
// wicket.
#include <functional>

#include "animation/AnimEventListener.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "match/core/BowlerAttribute.h"
#include "match/core/MatchActor.h"

class AnimationManager;

class BowlerManager : public Component, public AnimEventListener, public MatchActor {
public:
    // Set in the scene.
    AnimationManager* FastBowler_RO = nullptr;     // fast run-up over the wicket
    AnimationManager* FastBowler_RR = nullptr;     // fast run-up round the wicket
    AnimationManager* BowlerStand = nullptr;       // standing at the top of the run-up, looped
    AnimationManager* OffSpinBowler_RO = nullptr;  // off-spin run-up over the wicket
    AnimationManager* OffSpinBowler_RR = nullptr;  // off-spin run-up round the wicket
    // Where the standing bowler is placed for each type and side (ground coordinates).
    Vector2 FastPos_RO{0, 0}, FastPos_RR{0, 0}, OffSpinPos_RO{0, 0}, OffSpinPos_RR{0, 0};

    AnimationManager* curBowlerAnim = nullptr;  // the animation shown now
    BowlerAttribute::BowlerProfile curBowler;
    bool OverTheWicket = false;                 // true over the wicket, false round
    // Set in the scene for the nets: whether the bowler of ball n (0 for the first) is the
    // off-spinner. Unset, the two bowl alternate overs, the fast bowler first.
    std::function<bool(int ballsBowled)> SpinnerForBall;

    // The area the bowler aims at (set in the scene): length is the pitch point's ground y,
    // line its ground x (see GamePlayController::InitiateNextBall).
    float PitchLengthStart = 0, PitchLengthEnd = 0;
    float PitchLineStart = 0, PitchLineEndTop = 0, PitchLineEndBottom = 0;

    // The frame of each run-up that lets the ball go.
    static constexpr int FAST_RELEASE_FRAME = 15;
    static constexpr int OFF_SPIN_RELEASE_FRAME = 11;
    static constexpr const char* RELEASE_EVENT = "release_ball";

    BowlerAttribute::BowlerProfile CurrentBowler() const { return curBowler; }
    void StartBowlerRun();
    void Reset();
    void SetBowler(BowlerAttribute::BOWLER_TYPE type, bool isRight);

    void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) override;
    void OnAnimCycleEnd(AnimationManager* anim) override;

    void Awake() override;
    void Start() override;

private:
    // The standing position for the current type and side.
    Vector2 StandPosition() const;
    void PlaceStand();
};
