/*
 * Moves the ball through one delivery: bowled to the striker, hit into the field, thrown back to
 * the keeper. The object itself holds the ground position, and the Ball child's local y holds the
 * height. The flight state lives in the members; a moving step copies it into a Flight struct,
 * lets Flight::Step advance it and takes the result back. The delivery's phase decides which step
 * runs. Call SetPitchPoint and SetBowlerParameters before SetBowlingParameter, which computes from
 * both, then StartBowlerBowl; ResetBall clears up for the next ball.
 */
#include "match/BallDynamics.h"

#include <cmath>

#include "effects/ParticleEffect.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/BowlerManager.h"
#include "match/HUDManager.h"
#include "match/PitchPoint.h"
#include "match/ProcessRandom.h"
#include "match/TrailNode.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/KeeperManager.h"
#include "match/actors/RBTWControl.h"
#include "match/actors/WicketManager.h"
#include "match/core/MatchContext.h"
#include "match/rules/Contact.h"
#include "match/rules/Delivery.h"
#include "match/rules/Flight.h"

namespace {


void Report(MatchContext* gc, const MatchContext::Outcome& outcome) {
    if (gc) gc->ReportDelivery(outcome);
}

RBTWControl* RunControl(const MatchContext* gc) {
    return gc && gc->BattingUI ? gc->BattingUI->Rbtw : nullptr;
}

int RunsCompleted(RBTWControl* r) {
    return r ? r->Runs() : 0;
}

bool BatsmenRunning(RBTWControl* r) {
    return r && r->isRunning();
}

void StopRunning(RBTWControl* r) {
    if (r) r->StopRBTW();
}

// The stumps' rectangle holds its lower-left edges and leaves out its upper-right ones.
bool InWicketRect(const Rect& r, Vector2 p) {
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

}  // namespace

float BallDynamics::Height() const { return Ball ? Ball->transform.localPosition.y : 0.f; }

// Shrinks things further up the field. With the fallback factor 0.0227, y = 100 gives 0.9773 and y
// = -200 gives 1.0454.
float BallDynamics::DepthScale(float groundY) const {
    MatchContext* gc = Match();
    const float factor = gc ? gc->ScaleFactor100p : 0.0227f;
    return 1.f - (groundY / 100.f) * factor;
}

void BallDynamics::ApplyDepthScale() {
    const float k = DepthScale(transform().localPosition.y);
    if (Shadow) Shadow->transform.localScale = {k, k, 1};
    if (Ball) Ball->transform.localScale = {k, k, 1};
}

void BallDynamics::SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void BallDynamics::Awake() {
    if (!Ball) Ball = gameObject->FindChild("Ball");
    if (!Shadow) Shadow = gameObject->FindChild("Shadow");
    sFieldPosition.clear();
    curBallSpeed = {0, 0, 0};
    curBallAccr = 0;
    ballSpeedFactor = 0;
    ballTraverseTime = 0;
    balldropTime = 0;
    curBallSwingAmount = 0;
    curBallSpinAmount = 0;
    pitched_ = false;
    landed_ = false;
}

void BallDynamics::Start() {
    groundScaleSpeed = 0.02f;
    SetShown(Ball, false);
    SetShown(Shadow, false);
}

// ---- Setting up a delivery ------------------------------------------------------------------

void BallDynamics::SetPitchPoint(Vector3 pitch_pos) {
    // Stored before the marker check, because the flight is computed from it even without a
    // marker.
    pitchPos_ = pitch_pos;
    if (!pitchPoint) return;
    GameObject* marker = pitchPoint->gameObject;
    marker->transform.localPosition = pitch_pos;
    const float k = DepthScale(pitch_pos.y);
    marker->transform.localScale = {k, k, 1};
    marker->SetActive(true);
}

void BallDynamics::SetBowlerParameters(BowlerAttribute::BowlerProfile bowlerProfile, bool from_left) {
    profileType_ = bowlerProfile.type;
    // Every type other than FAST releases from the off-spin points. Index 0 is the left side, and
    // z is the release height, not a depth.
    const auto& points = bowlerProfile.type == BowlerAttribute::FAST ? BowlingPosFast : BowlingPosOffSpin;
    const Vector3 release = points[from_left ? 0 : 1];
    whiteBallHeight = release.z;
    transform().localPosition = {release.x, release.y, 0};
    if (Ball) Ball->transform.localPosition = {0, whiteBallHeight, 0};
    ApplyDepthScale();
    // For now these are shares: a swing of 60 becomes 0.6. SetBowlingParameter scales swing and
    // spin in place, so it may run only once per call of this method.
    curBallSwingAmount = bowlerProfile.swing / 100.f;
    curBallSpinAmount = bowlerProfile.spin / 100.f;
    speedShare_ = bowlerProfile.speed / 100.f;
}

void BallDynamics::SetBowlingParameter(float speed_factor, float movement_factor_swing, float movement_factor_spin,
                                       float flight_speed) {
    MatchContext* gc = Match();
    const BowlerAttribute::BOWLER_TYPE type = gc && gc->Bowler ? gc->Bowler->CurrentBowler().type : profileType_;
    const float dt = Time::fixedDeltaTime;
    float v = speedShare_;

    // Must come before the amounts below are overwritten: the indicator takes the unscaled shares.
    if (pitchPoint) {
        if (type == BowlerAttribute::FAST)
            pitchPoint->SetIndicator(curBallSwingAmount * movement_factor_swing, v * speed_factor, BowlerAttribute::FAST);
        else
            pitchPoint->SetIndicator(curBallSpinAmount * movement_factor_spin, v * speed_factor,
                                     BowlerAttribute::OFF_SPIN);
    }

    curBallSpinAmount = curBallSpinAmount * movement_factor_spin * MAX_BOWL_MOVEMENT_SPIN;
    curBallSwingAmount = curBallSwingAmount * movement_factor_swing * MAX_BOWL_MOVEMENT_SWING;

    const float base = type == BowlerAttribute::FAST ? MIN_BOWL_SPEED : OFF_SPIN_BASE_SPEED;
    v = base + v * speed_factor * BOWL_SPEED_RANGE;
    float a = 0.8f * v;

    const Vector3 root = transform().localPosition;
    const float distance = root.y - pitchPos_.y;
    // Flight time to the pitch point, solved from distance = v * T + a * T * T / 2. With v = 100,
    // a = 80 and distance 140 the root is 180, so T = (180 - 100) / 80 = 1 s. y falls on the way
    // to the batsman, hence release minus pitch.
    float T = distance > 0 ? (std::sqrt(v * v + 2.f * a * distance) - v) / a : 0.f;
    // Written this way round so that NaN is caught too, as from v = 0, which divides 0 by 0.
    if (!(T > 0) || !std::isfinite(T)) {
        // A pitch point level with or behind the release point: the ball is thrown into the
        // ground at once instead of dividing by a zero flight time.
        Debug::LogWarning(Debug::Str("Ball: pitch point y ", pitchPos_.y, " is not ahead of the release point y ",
                                     root.y, "; the ball pitches at once"));
        T = dt;
    }

    const float h0 = whiteBallHeight;
    curBallSpeed.z = flight_speed;
    // Solves h0 - flight_speed * T + gravity * T * T / 2 = 0, so the height reaches zero just at
    // the pitch point. With h0 = 100, flight_speed = 50 and T = 1 it is 2 * (50 - 100) = -100, and
    // 100 - 50 - 50 = 0.
    curBallGravity = 2.f * (T * flight_speed - h0) / (T * T);

    curBallSpeed.x = (pitchPos_.x - root.x) / T;
    // The dt here cancels against the one below: curBallMoveFactor ends as 2 * swing / T, for
    // example 100 for a swing of 30 and T = 0.6.
    float m = 2.f * curBallSwingAmount / (T * dt);

    // Ground speed and pull are kept per physics step, so 300 units a second becomes 6 at a step
    // of 0.02 s; the vertical speed and gravity stay per second.
    curBallSpeed.y = v * dt;
    curBallSpeed.x = curBallSpeed.x * dt;
    curBallAccr = a * dt;
    curBallMoveFactor = m * dt;
    ballTraverseTime = 0;
    balldropTime = 0;
}

void BallDynamics::StartBowlerBowl() {
    TheDelivery().Release();
    // The line starts at the release point and pitched_ is cleared before the prediction, which
    // copies both through BowledFlight.
    curBallLinearPos = transform().localPosition;
    pitched_ = false;
    PredictKeeperTake();
    SetShown(Ball, true);
    SetShown(Shadow, true);
}

// Runs the bowled flight ahead, step by step as the ball will fly it, to the keeper line, and
// tells the keeper where and when the ball gets there.
void BallDynamics::PredictKeeperTake() {
    MatchContext* gc = Match();
    if (!gc) return;
    const Flight::Bowled at = Flight::BowledUntil(BowledFlight(), Time::fixedDeltaTime, pitchPos_, gc->WicketKeeperPos);
    if (gc->Keeper) gc->Keeper->SetKeepBall(at.line, at.seconds);
}

Flight::Bowled BallDynamics::BowledFlight() const {
    Flight::Bowled s;
    s.line = curBallLinearPos;
    s.shown = transform().localPosition;
    s.height = Height();
    s.speed = curBallSpeed;
    s.swing = curBallSwingAmount;
    s.bend = curBallMoveFactor;
    s.spin = curBallSpinAmount;
    s.pull = curBallAccr;
    s.gravity = curBallGravity;
    s.releaseHeight = whiteBallHeight;
    s.seconds = ballTraverseTime;
    s.sinceBounce = balldropTime;
    s.pitched = pitched_;
    return s;
}

// Height and shown position are not stored here: BowledBallStep writes them to the transforms, and
// BowledFlight reads them back from there. Swing, bend, spin and pull stay as SetBowlingParameter
// left them.
void BallDynamics::TakeBowled(const Flight::Bowled& s) {
    curBallLinearPos = s.line;
    curBallSpeed = s.speed;
    curBallGravity = s.gravity;
    ballTraverseTime = s.seconds;
    balldropTime = s.sinceBounce;
    pitched_ = s.pitched;
}

Delivery& BallDynamics::TheDelivery() const {
    // Falls back to a delivery of its own, so phase calls work without a match.
    MatchContext* gc = Match();
    return gc && gc->delivery ? *gc->delivery : ownDelivery_;
}

// ---- Every physics step ---------------------------------------------------------------------

void BallDynamics::FixedUpdate() {
    // BowledBallStep and HitBallStep use the match without checking it for null; this test is what
    // lets them.
    MatchContext* gc = Match();
    if (!gc || gc->GamePaused()) return;
    const float dt = Time::fixedDeltaTime;
    switch (TheDelivery().phase()) {
        case Delivery::Phase::BOWLED: BowledBallStep(dt); break;
        case Delivery::Phase::HIT:
        case Delivery::Phase::THROWN: HitBallStep(dt); break;
        case Delivery::Phase::RUN_UP:
        case Delivery::Phase::DEAD: break;
    }
}

void BallDynamics::BowledBallStep(float dt) {
    MatchContext* gc = Match();
    Flight::Bowled flight = BowledFlight();
    const Flight::BowledStepResult step = Flight::Step(flight, dt, pitchPos_);
    TakeBowled(flight);
    // In the step of the bounce the ball is put exactly on the pitch point at height 0, and the
    // stumps and keeper are not tested until the next step.
    if (step.pitchedNow) {
        if (Ball) Ball->transform.localPosition = {0, 0, 0};
        transform().localPosition = pitchPos_;
        ApplyDepthScale();
        return;
    }
    if (flight.pitched) {
        const Vector3& line = flight.line;
        // y falls as the ball travels, so it is at the stumps while within step.forward in front
        // of them: with stumps at -200 and a forward of 8, -195 counts and -201 is past. A fixed,
        // thinner window could be jumped over by a fast ball.
        const float stumps = gc->StrikerWicketPos;
        if (stumps < line.y && line.y <= stumps + step.forward && gc->Wickets &&
            InWicketRect(gc->Wickets->WicketRect, {line.x, line.y + flight.height})) {
            gc->PlayEffect(MatchContext::Sound::Effect::BOWLED);
            gc->Commentary(MatchContext::Sound::Call::OUT);
            gc->Wickets->StrikerWicketBreak();
            Report(gc, MatchContext::Outcome::Out(MatchContext::BOWLED));
        } else if (line.y < gc->WicketKeeperPos) {
            BallKeeped();
        }
    }
    if (Ball) Ball->transform.localPosition = {0, flight.height, 0};
    transform().localPosition = flight.shown;
    ApplyDepthScale();
}

// The keeper takes an unhit ball: a dot ball, unless it had already bowled the striker.
void BallDynamics::BallKeeped() {
    SetShown(CollissionEffect, false);
    SetBallFielded();
    if (!TheDelivery().Finished()) Report(Match(), MatchContext::Outcome::Runs(0));
}

// ---- The hit ball ---------------------------------------------------------------------------

void BallDynamics::SetBallHitParameter(float timing_factor, float elevation, float hit_speed, float direction) {
    TheDelivery().Hit();

    // The strength power-ups and the super shot, then the cap.
    Contact::PowerUps powerUps;
    if (const MatchContext* gc = Match()) powerUps = gc->ContactPowerUps();
    hit_speed = Contact::LaunchSpeed(hit_speed, powerUps);

    // Starts from where the ball is now, both on the ground and in height, so the hit carries on
    // from the bowled flight.
    TakeFlight(Flight::Hit(transform().localPosition.xy(), Height(), elevation, hit_speed, direction));
    curBallLinearPos.z = transform().localPosition.z;
    hitThisBall_ = true;
    hitFrom_ = hitFurthest_ = transform().localPosition.xy();

    if (CollissionEffect) {
        const Vector3 ballOffset = Ball ? Ball->transform.localPosition : Vector3{};
        CollissionEffect->transform.localPosition = transform().localPosition + ballOffset;
        CollissionEffect->SetActive(true);
    }
    if (pitchPoint) pitchPoint->gameObject->SetActive(false);

    // Last, since it reads the flight just stored.
    PredictLandings();
}

// Every point where the hit ball will touch the ground, with the seconds after the hit, for
// the fielders. Worked out segment by segment, one per bounce, until the ball has as good as
// stopped or the next landing is over the boundary.
void BallDynamics::PredictLandings() {
    const float z = transform().localPosition.z;
    // Appends without clearing, so ResetBall must have emptied the list; HitBallStep takes its
    // front as the first landing when it measures a six.
    for (const Flight::Landing& l : Flight::PredictLandings(HitFlight(), Time::fixedDeltaTime, Rope()))
        sFieldPosition.emplace_back(Vector3{l.position.x, l.position.y, z}, l.seconds);
}

Flight::Boundary BallDynamics::Rope() const {
    const MatchContext* gc = Match();
    // Outside a match nothing is over the rope.
    if (!gc) return {{0, 0}, {1e30f, 1e30f}};
    return {gc->GroundOrigin, gc->GroundSize};
}

Flight::State BallDynamics::HitFlight() const {
    Flight::State s;
    s.ground = curBallLinearPos.xy();
    s.height = Height();
    s.speed = curBallSpeed;
    s.pull = curBallAccr;
    s.pace = ballSpeedFactor;
    s.seconds = ballTraverseTime;
    s.sinceBounce = balldropTime;
    s.landed = landed_;
    return s;
}

// The height is not taken: HitBallStep and SetBallReturnToKeeper write it to the Ball child
// themselves, and the next HitFlight reads it from there.
void BallDynamics::TakeFlight(const Flight::State& s) {
    curBallLinearPos.x = s.ground.x;
    curBallLinearPos.y = s.ground.y;
    curBallSpeed = s.speed;
    curBallAccr = s.pull;
    ballSpeedFactor = s.pace;
    ballTraverseTime = s.seconds;
    balldropTime = s.sinceBounce;
    landed_ = s.landed;
}

BallDynamics::RestPoint BallDynamics::PredictRest() const {
    return Flight::PredictRest(HitFlight(), Time::fixedDeltaTime, Rope());
}

void BallDynamics::HitBallStep(float dt) {
    MatchContext* gc = Match();
    if (ballSpeedFactor <= Flight::STOPPED_PACE) return;  // stopped: a fielder collects it

    LeaveTrailDot();

    // A reference, so it reads the old position until TakeFlight below and the new one after it.
    const Vector3& linear = curBallLinearPos;
    if (TheDelivery().phase() == Delivery::Phase::THROWN) {
        const float keeperX = gc->Keeper ? gc->Keeper->GetKeeperOffset() : 0.f;
        const float d = Vector2::Distance(linear.xy(), {keeperX, gc->WicketKeeperPos});
        // tmpDist is the distance one step before, first set by SetBallReturnToKeeper. Distances
        // of 12, 5 and 9 end the throw at 9, as 5 < 9; an equal distance does not.
        if (tmpDist < d) {
            // Past its closest point to the gloves: the keeper has it.
            RBTWControl* rbtw = RunControl(gc);
            // Read before StopRunning. Batsmen still running mean a run out, with the runs already
            // completed passed along.
            const int runs = RunsCompleted(rbtw);
            if (BatsmenRunning(rbtw))
                Report(gc, MatchContext::Outcome::Out(MatchContext::RUNOUT, runs));
            else
                Report(gc, MatchContext::Outcome::Runs(runs));
            StopRunning(rbtw);
            TheDelivery().Dead();
            SetShown(Ball, false);
            SetShown(Shadow, false);
            return;
        }
        tmpDist = d;
    }

    Flight::State flight = HitFlight();
    const Flight::StepResult step = Flight::Step(flight, dt);
    TakeFlight(flight);
    const float dx = step.move.x, dy = step.move.y;
    const float h = flight.height;

    if (Ball) {
        Vector3 p = Ball->transform.localPosition;
        p.y = h;
        Ball->transform.localPosition = p;
    }
    transform().localPosition = linear;
    ApplyDepthScale();
    // Only while HIT, so the return throw cannot stretch the distance. The furthest point is kept
    // rather than the last.
    if (TheDelivery().phase() == Delivery::Phase::HIT &&
        Vector2::Distance(linear.xy(), hitFrom_) > Vector2::Distance(hitFurthest_, hitFrom_))
        hitFurthest_ = linear.xy();

    const Vector3 root = transform().localPosition;
    if (root.x < BallScreenRect.xMin() || root.x > BallScreenRect.xMax() || root.y < BallScreenRect.yMin() ||
        root.y > BallScreenRect.yMax())
        MoveCamera(dx, dy);

    // Over the rope: a four or a six, unless the ball has already ended (it flies on after).
    if (!TheDelivery().Finished() && gc->CheckPositionOutOfBoundary(root.xy())) {
        if (landed_) {
            Report(gc, MatchContext::Outcome::Four());
            if (gc->ParticlaEmmitingSystem) gc->ParticlaEmmitingSystem->StartEfect(false);
        } else {
            // The carry runs from the batsman to the first predicted landing, not to the rope, and
            // stays 0 when either is missing.
            float carry = 0;
            if (!sFieldPosition.empty() && gc->Batsman) {
                const Vector3 batsman = gc->Batsman->GetBatsmanPosition();
                carry = Vector3::Distance(sFieldPosition.front().Position, batsman) / UNITS_PER_METRE;
            }
            Report(gc, MatchContext::Outcome::Six(carry));
            if (gc->ParticlaEmmitingSystem) gc->ParticlaEmmitingSystem->StartEfect(true);
        }
        StopRunning(RunControl(gc));
    }
}

// Zooms the field ground out towards GroundEndScale and pans it against the ball's move, within
// GroundRectMin..GroundRectMax, so the ball stays on the screen.
void BallDynamics::MoveCamera(float dx, float dy) {
    MatchContext* gc = Match();
    if (!gc || !gc->FieldGround) return;
    Transform& ground = gc->FieldGround->transform;
    Vector3 S = ground.localScale;
    // Steps down and stops exactly at the end scale: with an end of 0.6, 0.61 less 0.02 is 0.59
    // and is raised to 0.6. The pan below uses the new scale.
    if (S.x > GroundEndScale) {
        S.x -= groundScaleSpeed;
        S.y -= groundScaleSpeed;
        if (S.x < GroundEndScale) S.x = S.y = GroundEndScale;
    }
    Vector3 G = ground.localPosition;
    // The move is scaled because things on the ground are drawn at its scale. An overshoot is
    // clamped afterwards: 98 moved by 5 against a limit of 100 ends at 100.
    if (GroundRectMin.x <= G.x && G.x <= GroundRectMax.x) G.x -= S.x * dx;
    if (GroundRectMin.y <= G.y && G.y <= GroundRectMax.y) G.y += S.y * dy;
    G.x = Mathf::Clamp(G.x, GroundRectMin.x, GroundRectMax.x);
    G.y = Mathf::Clamp(G.y, GroundRectMin.y, GroundRectMax.y);
    ground.localScale = S;
    ground.localPosition = G;
}

// One fading dot where the ball is drawn now, on the field ground.
void BallDynamics::LeaveTrailDot() {
    MatchContext* gc = Match();
    if (!pf_trail.valid() || !gc || !gc->FieldGround) return;
    GameObject* dot = pf_trail.Instantiate(gc->FieldGround);
    if (!dot) return;
    const Vector3 ballOffset = Ball ? Ball->transform.localPosition : Vector3{};
    dot->transform.localPosition = curBallLinearPos + ballOffset;
    const float k = DepthScale(curBallLinearPos.y);
    dot->transform.localScale = {k, k, 1};
    // A slower ball leaves shorter-lived dots: a factor of 0.5 halves the stay.
    if (TrailNode* node = dot->GetComponent<TrailNode>()) node->StayTime *= ballSpeedFactor;
}

// ---- The return throw, fielding and reset ---------------------------------------------------

void BallDynamics::SetBallReturnToKeeper(Vector2 fromPos, float height, bool toWicket) {
    MatchContext* gc = Match();
    SetShown(CollissionEffect, false);
    TheDelivery().Throw();

    const float keeperX = gc && gc->Keeper ? gc->Keeper->GetKeeperOffset() : 0.f;
    const Vector2 target{keeperX, gc ? gc->WicketKeeperPos : 0.f};
    const Flight::Throw thrown = Flight::ThrowTo(fromPos, height, target, gc ? gc->Chances() : ProcessRandom::Stream());
    throwSpeedField = thrown.speed;
    // The starting distance for the closest-approach test in HitBallStep; a stale value smaller
    // than the first distance measured there would end the throw at once.
    tmpDist = thrown.distance;

    transform().localPosition = {fromPos.x, fromPos.y, 0};
    if (Ball) Ball->transform.localPosition = {0, height, 0};
    ApplyDepthScale();
    TakeFlight(thrown.flight);
    curBallLinearPos.z = 0;
    SetShown(Ball, true);
    SetShown(Shadow, true);
}

void BallDynamics::SetBallFielded() {
    SetShown(CollissionEffect, false);
    TheDelivery().Dead();
    SetShown(Ball, false);
    SetShown(Shadow, false);
}

BallDynamics::HitTrack BallDynamics::WhereHitWent() const {
    HitTrack t;
    if (!hitThisBall_) return t;
    t.hit = true;
    const Vector2 d{hitFurthest_.x - hitFrom_.x, hitFurthest_.y - hitFrom_.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Too short for a direction: hit is true, but angle and reach keep their defaults.
    if (len < 1e-3f) return t;  // it never left the bat's feet
    // Degrees counter-clockwise from the +x axis, moved into 0 to 360: straight down gives -90 and
    // becomes 270.
    t.angle = std::atan2(d.y, d.x) / DEG_TO_RAD;
    if (t.angle < 0) t.angle += 360;
    const MatchContext* gc = Match();
    if (!gc) return t;
    // How far from the hit point to the rope along that line: the ellipse of the boundary
    // solved for the distance (p + s u on it, u the unit direction).
    const Vector2 o = gc->GroundOrigin, a = gc->GroundSize;
    const float ux = d.x / len, uy = d.y / len;
    const float px = (hitFrom_.x - o.x) / a.x, py = (hitFrom_.y - o.y) / a.y;
    const float qx = ux / a.x, qy = uy / a.y;
    // Putting the line into the ellipse gives A * s * s + B * s + C = 0. C is negative when the
    // hit starts inside the rope, so the roots have opposite signs and the larger one lies ahead.
    // From the centre along x with a half-width of 300, A = 1/90000, B = 0 and C = -1 give 300; a
    // ball that went 150 has a reach of 0.5.
    const float A = qx * qx + qy * qy, B = 2 * (px * qx + py * qy), C = px * px + py * py - 1;
    const float disc = B * B - 4 * A * C;
    if (A <= 0 || disc < 0) return t;
    const float rope = (-B + std::sqrt(disc)) / (2 * A);
    t.reach = rope > 0 ? std::min(len / rope, 1.f) : 1.f;
    return t;
}

void BallDynamics::ResetBall() {
    hitThisBall_ = false;
    sFieldPosition.clear();
    curBallSwingAmount = 0;
    curBallSpinAmount = 0;
    curBallAccr = 0;
    ballSpeedFactor = 0;
    pitched_ = false;
    groundScaleSpeed = 0.02f;
    // During a run-up the delivery keeps its phase; in any other it is made dead, so FixedUpdate
    // leaves the ball still.
    if (TheDelivery().phase() != Delivery::Phase::RUN_UP) TheDelivery().Dead();
    ballTraverseTime = 0;
    balldropTime = 0;
    SetShown(Ball, false);
    SetShown(Shadow, false);
    SetShown(CollissionEffect, false);
}
