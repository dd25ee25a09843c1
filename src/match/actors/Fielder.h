#pragma once
// One fielder. He stands on his spot facing the striker's stumps; when the manager sends him
// after the ball he runs at a constant velocity per physics step towards the point where the
// ball comes down. Arriving before the ball has bounced (or under its first landing by the
// time it was due there), he catches it: the batsman is out when the catch animation ends.
// Arriving later, he picks it up, turns to the striker's end and throws it to the keeper,
// letting go on the throw frame keyed "ReleaseBall". A run that can never field the ball ends
// just inside the boundary, and a ball already scored over the rope is not fielded at all.
// He keeps his marker on the HUD mini-map where he is.
//
// Scene structure (Build() makes it): the fielder's object sits on the field ground at his
// ground position, scale 1, with his nine idle animations as children at its origin, so they
// follow him by themselves. The four action sets are objects in the field ground's own frame
// (children of the ground at its origin): their animations are placed at his position.
// Every picture faces towards +x; a fielder facing the left half of the turn shows it mirrored.
#include <array>
#include <string>

#include "animation/AnimEventListener.h"
#include "art/FielderArt.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "match/core/FielderPose.h"
#include "match/core/MatchActor.h"

class AnimationManager;
class BallDynamics;
class FrameManager;
class FielderActionAnim;
class GameObject;

class Fielder : public Component, public AnimEventListener, public MatchActor {
public:
    static constexpr int FACINGS = FielderPose::DIRECTION_COUNT;
    static constexpr float THROW_HEIGHT = 170;  // the ball leaves his hand this high
    static constexpr float ARRIVAL_SLACK = 1e-3f;  // of a step: rounding, not distance

    int fielderId = -1;  // index in the manager's AllFielders; -1 until Init
    // Set in the scene.
    FielderActionAnim* RunAction = nullptr;
    FielderActionAnim* CatchAction = nullptr;
    FielderActionAnim* PickUpAction = nullptr;
    FielderActionAnim* ThrowAction = nullptr;
    std::array<AnimationManager*, FACINGS> IdleAnimations{};

    AnimationManager* curAnimation = nullptr;
    FielderPose::FIELDER_ANIM_TYPE curAnimState = FielderPose::IDLE;
    FielderPose::DIRECTION_ID curDirection = FielderPose::BACK;
    bool isAnimFlipped = false;
    Vector2 speed{0, 0};        // movement per physics step while running
    Vector3 targetRun{0, 0, 0}; // where the running fielder is heading

    int FielderIndex() const { return fielderId; }
    // True from collecting the ball until he lets it go (or the next reset).
    bool HoldsBall() const { return holdsBall_; }

    void Init(int id);
    // Stands on his spot (ground point) facing the striker's stumps.
    void Reset(Vector3 pos);
    // Puts him at pos in `state`; a RUNNING fielder heads for endPoint at spd per step. The
    // facing follows the direction from pos to endPoint (kept when they coincide).
    void SetFielderStateAnim(FielderPose::FIELDER_ANIM_TYPE state, Vector2 pos, Vector2 endPoint, Vector2 spd);

    void OnAnimCycleEnd(AnimationManager* anim) override;
    void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) override;

    void Awake() override;
    void Start() override;
    // The run, one velocity step per physics step; holds still while the match is paused.
    void FixedUpdate() override;

    // Builds one fielder named `name` on the field ground from the drawn animations: his own
    // object (with the idle animations) at the ground's origin, and the action sets
    // "<name>_Run", "<name>_Catch", "<name>_PickUp", "<name>_Throw" beside it. Opens its own
    // build scope, so the fielder wakes with his animations in place. The manager places him.
    static Fielder* Build(GameObject* ground, const FielderArt::Anims& art, const std::string& name);
    // The scene's pace for his pick-up and throw: every frame of both stays `scale` times its
    // drawn stay time (set once, after Build).
    void ScaleGatherStays(float scale);

private:
    Vector2 Position2() const;
    void PlaceAnimation(AnimationManager* anim) const;
    void UpdateMiniMap() const;
    bool BallIsLiveForFielding() const;
    bool CaughtOnTheFull(const BallDynamics* ball) const;
    float DueTime() const;
    void StopAtBoundary();

    bool holdsBall_ = false;
    int runSteps_ = 0;          // physics steps moved in the current run
    long sentAtStep_ = -1;      // the physics step the current run was ordered in
};
