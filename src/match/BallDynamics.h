#pragma once
// The ball. It sits on the field ground (a child of FieldGround): its local position is the
// ball's ground position, which is where the Shadow child is drawn; the Ball child is the ball
// picture, raised by the ball's height (its local y).
//
// Three kinds of flight, all run in fixed physics steps:
//   - the bowled delivery: from the bowler's hand, swinging into the pitch point, a bounce
//     (turning when spun), then on past the stumps to the keeper;
//   - the hit ball: a slide over the ground that slows down, with a vertical motion that
//     bounces and decays, until it stops, is fielded or crosses the boundary;
//   - the return throw from a fielder to the keeper.
// The flights themselves are the rules of match/rules/Flight.h; the delivery's phase
// (match/rules/Delivery.h) says which one the ball is in.
// At release it tells the keeper where and when he takes an unhit ball; at the hit it
// predicts every landing point for the fielders. It reports bowled, the keeper taking an
// unhit ball (a dot), four, six (with the carry in metres) and the arrival of a throw (run
// out, or the runs completed) to the match. A hit ball near the edge of the view zooms the
// ground out and pans it, and leaves a fading trail.
//
// Speeds are held per physics step (units moved per step); accelerations multiply the time
// elapsed in seconds.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "match/core/BowlerAttribute.h"
#include "match/core/MatchActor.h"
#include "match/rules/Delivery.h"
#include "match/rules/Flight.h"

class PitchPoint;

class BallDynamics : public Component, public MatchActor {
public:
    // A predicted ground contact of a hit ball: where, and how many seconds after the hit.
    struct BallPositionData {
        Vector3 Position;
        float ETA = 0;
        BallPositionData() = default;
        BallPositionData(Vector3 pos, float t) : Position(pos), ETA(t) {}
    };

    static constexpr float MIN_BOWL_SPEED = 250;         // a fast bowler's slowest ball, units/s
    static constexpr float OFF_SPIN_BASE_SPEED = 150;    // an off-spinner's slowest ball
    static constexpr float BOWL_SPEED_RANGE = 200;
    static constexpr float MAX_BOWL_MOVEMENT_SWING = 400;
    static constexpr float MAX_BOWL_MOVEMENT_SPIN = 10;
    static constexpr float GRAVITY_FIELD = Flight::GRAVITY;  // pull on a hit or thrown ball
    static constexpr float AVG_THROW_SPEED = Flight::THROW_AVERAGE_SPEED;  // a 500-unit throw, units per step
    static constexpr float MAX_HIT_SPEED = 30;           // units per step, after power-ups
    static constexpr float UNITS_PER_METRE = 25;         // ground units in one metre
    static constexpr float DEG_TO_RAD = Flight::DEG_TO_RAD;

    // Set in the scene. The defaults suit the match geometry: 25 units a metre, pitch centre at
    // ground (0, 0), striker's stumps at y = -250, the rope on the ellipse of semi-axes
    // (1700, 1400), and the match view with the field ground at (0, -100), scale 1, which
    // shows ground x -270..270 and y -380..580.
    // The camera stays put while the ball is inside most of the match view: short of the top,
    // so a lofted ball drawn high over its shadow starts the zoom in time, and short of the
    // bottom, so a ball hit behind while the start-of-ball view (closer in) is still easing
    // out does not slip below the screen ...
    Rect BallScreenRect = Rect::MinMax(-200, -290, 200, 250);
    // ... and may pan from the view behind the keeper (ground raised) to the far rope
    // (ground lowered), and across to either side rope.
    Vector2 GroundRectMin{-560, -620};
    Vector2 GroundRectMax{560, 200};
    // Zoomed out to a little under half size, the whole rope fits the screen's width.
    float GroundEndScale = 0.45f;
    GameObject* Ball = nullptr;    // the ball picture (child); local y = height
    GameObject* Shadow = nullptr;  // the shadow picture (child)
    PitchPoint* pitchPoint = nullptr;        // the pitch-point marker
    GameObject* CollissionEffect = nullptr;  // the bat-contact flash
    // Release points (x, y: ground position, z: release height); element 0 is used when the
    // ball comes from the left (from_left true), element 1 otherwise.
    // The defaults let go over the bowler's popping crease, at the height of his hand; a fast
    // ball then reaches the bat line 0.8-1.2 s after release.
    std::array<Vector3, 2> BowlingPosFast{Vector3{-25, 280, 110}, Vector3{25, 280, 110}};
    std::array<Vector3, 2> BowlingPosOffSpin{Vector3{-20, 270, 100}, Vector3{20, 270, 100}};

    float whiteBallHeight = 0;     // release height of the current delivery
    Vector3 curBallSpeed{0, 0, 0}; // x lateral, y forward (towards lower y) per step, z vertical
    Vector3 curBallLinearPos{0, 0, 0};  // ground position without the swing bend
    float curBallSwingAmount = 0;  // swing s
    float curBallSpinAmount = 0;   // spin c
    float curBallMoveFactor = 0;   // swing curvature m
    float curBallAccr = 0;         // forward acceleration a
    float curBallGravity = 0;      // vertical acceleration of the bowled ball
    float ballTraverseTime = 0;    // seconds since release, hit or throw
    float balldropTime = 0;        // seconds since the last bounce (or release / hit / throw)
    float ballSpeedFactor = 0;     // horizontal speed multiplier of a hit / thrown ball
    float groundScaleSpeed = 0.02f;  // zoom-out of the field ground per physics step
    float throwSpeedField = 0;       // speed of the current throw, units per step
    float tmpDist = 0;               // distance of a thrown ball from its target last step
    Template pf_trail;               // one trail dot (a TrailNode); set in the scene
    std::vector<BallPositionData> sFieldPosition;  // predicted landing points of the hit ball

    void SetPitchPoint(Vector3 pitch_pos);
    void SetBowlerParameters(BowlerAttribute::BowlerProfile bowlerProfile, bool from_left);
    void SetBowlingParameter(float speed_factor, float movement_factor_swing, float movement_factor_spin,
                             float flight_speed);
    void StartBowlerBowl();
    // timing_factor has no effect; direction in degrees (90 is straight up the field).
    void SetBallHitParameter(float timing_factor, float elevation, float hit_speed, float direction);
    void SetBallReturnToKeeper(Vector2 fromPos, float height, bool toWicket);
    void SetBallFielded();
    void ResetBall();

    // The hit or thrown ball has touched the ground since it left the bat or the hand.
    bool BallDroppedOnce() const { return landed_; }
    // The bowled ball has reached its pitch point.
    bool Pitched() const { return pitched_; }
    // The delivery this ball belongs to: the match's (or, for a ball outside a match, its own).
    Delivery& TheDelivery() const;
    Delivery::Phase Phase() const { return TheDelivery().phase(); }
    // The bowled ball's flight as it stands (match/rules/Flight.h), to be flown ahead.
    Flight::Bowled BowledFlight() const;
    const std::vector<BallPositionData>& SimulatedFieldPositions() const { return sFieldPosition; }

    // Where the hit ball will come to rest, flown ahead step by step exactly as it flies from
    // its present state (the landing list is the fielders' guide; this is the ball's own path):
    // its ground position, the seconds from now until it is as good as still (moving less
    // than a unit a step), and false when it crosses the boundary first. Only for a hit ball.
    using RestPoint = Flight::RestPoint;
    RestPoint PredictRest() const;

    // Where the ball the bat met this delivery went: hit false when it was not hit; the angle
    // (degrees on the ground, 0 along +x, 90 up the field) from where it was hit to the
    // furthest it got on its own (a throw back is not counted), and how far that is as a share
    // of the way to the rope in that direction (1: the rope or over it).
    struct HitTrack {
        bool hit = false;
        float angle = 90;
        float reach = 0;
    };
    HitTrack WhereHitWent() const;

    // The bounce target of the current delivery.
    Vector3 PitchPosition() const { return pitchPos_; }
    // The ball's height above the ground (the Ball picture's local y).
    float Height() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    bool hitThisBall_ = false;
    Vector2 hitFrom_{0, 0}, hitFurthest_{0, 0};

    void BowledBallStep(float dt);
    void HitBallStep(float dt);
    void PredictKeeperTake();
    void PredictLandings();
    // The hit or thrown ball's flight as it stands, and back from a step of it.
    Flight::State HitFlight() const;
    void TakeBowled(const Flight::Bowled& s);
    void TakeFlight(const Flight::State& s);
    Flight::Boundary Rope() const;
    void BallKeeped();
    void MoveCamera(float dx, float dy);
    void LeaveTrailDot();
    void ApplyDepthScale();
    float DepthScale(float groundY) const;
    void SetShown(GameObject* obj, bool shown);

    Vector3 pitchPos_{0, 0, 0};
    bool pitched_ = false;  // the bowled ball has reached the pitch point
    bool landed_ = false;   // the hit or thrown ball has touched the ground
    mutable Delivery ownDelivery_;
    float speedShare_ = 1;  // the bowler's speed as a share of the speed range
    BowlerAttribute::BOWLER_TYPE profileType_ = BowlerAttribute::FAST;
};
