/*
 * Turns a pose's joint angles and reach targets into joint positions in the picture's world, and
 * blends two poses. Resolved() builds the trunk with TrunkOf() and gives each arm or leg that has
 * a target the angles of a two-bone solution; Solve() and Lerp() both start from it, so they can
 * work on plain angles. Solve() places the joints in the body frame, then tips and lifts them
 * about the pelvis, and last turns them by heading and turn. Each of these steps needs the result
 * of the one before.
 */
#include "art/Pose.h"

#include <cmath>

namespace {
constexpr float kD2R = Mathf::Deg2Rad;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Rotates v about the unit axis k by deg degrees (right-hand rule).
Vector3 Rotate(Vector3 v, Vector3 k, float deg) {
    float a = deg * kD2R, c = std::cos(a), s = std::sin(a);
    return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1 - c));
}

// An orthonormal frame: forward, right, up with forward x right = up.
struct Frame {
    // The default is the body frame itself. Each turn returns a new frame rotated about this
    // frame's own axes, so the order of chained calls counts: pitch after yaw leans towards the
    // yawed forward.
    Vector3 f{1, 0, 0}, r{0, 1, 0}, u{0, 0, 1};
    // Yaw to the left about the frame's own up axis.
    Frame YawLeft(float deg) const { return {Rotate(f, u, -deg), Rotate(r, u, -deg), u}; }
    // Pitch forward (up tips towards forward).
    Frame PitchForward(float deg) const { return {Rotate(f, r, deg), r, Rotate(u, r, deg)}; }
    // Roll to the right (up tips towards right).
    Frame RollRight(float deg) const { return {f, Rotate(r, f, -deg), Rotate(u, f, -deg)}; }
    Vector3 At(Vector3 local) const { return f * local.x + r * local.y + u * local.z; }
};

float SideSign(Pose::Side s) { return s == Pose::LEFT ? -1.f : 1.f; }

// Two-bone reach: from root with lengths a, b towards target, the middle joint bending towards
// hint. Returns the middle joint and the end point actually reached.
void SolveTwoBone(Vector3 root, Vector3 target, float a, float b, Vector3 hint, Vector3& mid, Vector3& end) {
    Vector3 d = target - root;
    float dist = d.magnitude();
    // The reach is kept just inside what the two bones allow, so the triangle can close and still
    // has a bend. Arm bones of 15 and 14 reach 1.01 to 28.99: a target 40 away ends at 28.99, on
    // the line to it but short of it.
    float lo = std::fabs(a - b) + 0.01f, hi = a + b - 0.01f;
    Vector3 u = dist > 1e-4f ? d / dist : Vector3{0, 0, -1};
    dist = Mathf::Clamp(dist, lo, hi);
    // Only the part of the hint square to the reach can steer the bend. If there is none, a square
    // direction is made from the y axis, or from x when the reach runs along y.
    Vector3 v = hint - u * Dot(hint, u);
    if (v.magnitude() < 1e-4f) {
        v = Cross(u, Vector3{0, 1, 0});
        if (v.magnitude() < 1e-4f) v = Cross(u, Vector3{1, 0, 0});
    }
    v = v.normalized();
    // Law of cosines for the angle at the root. With a = 15, b = 14 and dist = 20, cosA is 429 /
    // 600 = 0.715, so the middle joint lies 10.7 along the reach and 10.5 out towards the hint.
    float cosA = Mathf::Clamp((a * a + dist * dist - b * b) / (2 * a * dist), -1.f, 1.f);
    float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA));
    mid = root + u * (a * cosA) + v * (a * sinA);
    end = root + u * dist;
}

struct Rig {
    Frame pelvisF, torsoF, headF;
    Vector3 pelvis, neck, head, hip[2], shoulder[2];
};

// The spine starts from the turned pelvis and the head from the spine, so hipTurn carries both
// along, while root is added along the unturned body axes. Upright, the neck is at 77 and the
// shoulders at 74.
Rig TrunkOf(const Pose& p) {
    Rig g;
    g.pelvis = Vector3{0, 0, Pose::kPelvisHeight} + p.root;
    g.pelvisF = Frame{}.YawLeft(p.hipTurn);
    g.torsoF = g.pelvisF.YawLeft(p.twist).PitchForward(p.lean).RollRight(p.bend);
    g.neck = g.pelvis + g.torsoF.u * Pose::kSpine;
    g.headF = g.torsoF.YawLeft(p.headTurn).PitchForward(p.headNod);
    g.head = g.neck + g.headF.u * Pose::kNeck;
    for (int s = 0; s < 2; ++s) {
        float sg = SideSign(Pose::Side(s));
        g.hip[s] = g.pelvis + g.pelvisF.r * (sg * Pose::kHipHalf) - g.pelvisF.u * 1.5f;
        g.shoulder[s] = g.neck + g.torsoF.r * (sg * Pose::kShoulderHalf) - g.torsoF.u * Pose::kShoulderDrop;
    }
    return g;
}

// Unit vector from handle to toe. Yaw is positive to the left, hence the minus on y.
Vector3 BatDirection(const Pose& p) {
    float cp = std::cos(p.batPitch * kD2R);
    return {cp * std::cos(p.batYaw * kD2R), -cp * std::sin(p.batYaw * kD2R), std::sin(p.batPitch * kD2R)};
}

// Hand targets implied by a two-handed bat.
void BatHands(const Pose& p, std::optional<Vector3> out[2]) {
    if (p.bat != Pose::Bat::TWO_HANDS) return;
    Vector3 d = BatDirection(p);
    out[Pose::LEFT] = p.grip;
    out[Pose::RIGHT] = p.grip + d * Pose::kHandGap;
}

// Elbows bend outwards, down and a little back.
Vector3 ArmHint(const Rig& g, int s) {
    float sg = SideSign(Pose::Side(s));
    return g.torsoF.r * sg - g.torsoF.u * 0.7f - g.torsoF.f * 0.25f;
}
// Knees bend forwards and slightly outwards.
Vector3 LegHint(const Rig& g, int s) {
    float sg = SideSign(Pose::Side(s));
    return g.pelvisF.f + g.pelvisF.r * (0.2f * sg);
}
}  // namespace

Vector3 Pose::LimbDirection(Limb l, Side side, Vector3 f, Vector3 r, Vector3 u) {
    float sw = l.swing * kD2R, sp = l.spread * kD2R;
    float sg = SideSign(side);
    return f * std::sin(sw) + r * (sg * std::cos(sw) * std::sin(sp)) + u * (-std::cos(sw) * std::cos(sp));
}

Pose::Limb Pose::LimbAngles(Vector3 dir, Side side, Vector3 f, Vector3 r, Vector3 u) {
    Vector3 d = dir.normalized();
    float sg = SideSign(side);
    Limb l;
    // asin keeps swing within -90..90, so the same direction may come back as other angles: swing
    // 100, spread 0 returns as swing 80 with spread 180 of either sign.
    l.swing = std::asin(Mathf::Clamp(Dot(d, f), -1.f, 1.f)) * Mathf::Rad2Deg;
    float rs = sg * Dot(d, r), us = -Dot(d, u);
    // Straight ahead or straight back leaves spread undefined; 0 is chosen.
    l.spread = (std::fabs(rs) < 1e-6f && std::fabs(us) < 1e-6f) ? 0.f : std::atan2(rs, us) * Mathf::Rad2Deg;
    return l;
}

Pose Pose::Resolved() const {
    Pose p = *this;
    Rig g = TrunkOf(p);
    // A copy, so the bat's hand positions do not get into p.hand; a later Resolved() works them
    // out again from the grip.
    std::optional<Vector3> hands[2] = {hand[0], hand[1]};
    BatHands(p, hands);
    for (int s = 0; s < 2; ++s) {
        Side side = Side(s);
        if (hands[s]) {
            Vector3 mid, end;
            SolveTwoBone(g.shoulder[s], *hands[s], kUpperArm, kForearm, ArmHint(g, s), mid, end);
            // Both arm segments are measured in the torso frame, the forearm not relative to the
            // upper arm; the legs do the same in the pelvis frame. Solve() must read them back in
            // these frames.
            p.upperArm[s] = LimbAngles(mid - g.shoulder[s], side, g.torsoF.f, g.torsoF.r, g.torsoF.u);
            p.lowerArm[s] = LimbAngles(end - mid, side, g.torsoF.f, g.torsoF.r, g.torsoF.u);
        }
        if (foot[s]) {
            Vector3 mid, end;
            SolveTwoBone(g.hip[s], *foot[s], kThigh, kShin, LegHint(g, s), mid, end);
            p.upperLeg[s] = LimbAngles(mid - g.hip[s], side, g.pelvisF.f, g.pelvisF.r, g.pelvisF.u);
            p.lowerLeg[s] = LimbAngles(end - mid, side, g.pelvisF.f, g.pelvisF.r, g.pelvisF.u);
        }
    }
    return p;
}

Pose::Joints Pose::Solve(float headingDeg) const {
    Pose p = Resolved();
    Rig g = TrunkOf(p);
    Joints j;
    // Everything first in the body frame.
    j.pelvis = g.pelvis;
    j.neck = g.neck;
    j.head = g.head;
    for (int s = 0; s < 2; ++s) {
        Side side = Side(s);
        j.hip[s] = g.hip[s];
        j.shoulder[s] = g.shoulder[s];
        j.elbow[s] = g.shoulder[s] + LimbDirection(p.upperArm[s], side, g.torsoF.f, g.torsoF.r, g.torsoF.u) * kUpperArm;
        j.wrist[s] = j.elbow[s] + LimbDirection(p.lowerArm[s], side, g.torsoF.f, g.torsoF.r, g.torsoF.u) * kForearm;
        j.knee[s] = g.hip[s] + LimbDirection(p.upperLeg[s], side, g.pelvisF.f, g.pelvisF.r, g.pelvisF.u) * kThigh;
        Vector3 shin = LimbDirection(p.lowerLeg[s], side, g.pelvisF.f, g.pelvisF.r, g.pelvisF.u);
        j.ankle[s] = j.knee[s] + shin * kShin;
        // The foot lies flat near the ground and points with the toes down when the leg swings
        // back off the ground.
        Vector3 flat = g.pelvisF.f;
        Vector3 perp = (flat - shin * (0.8f * Dot(flat, shin))).normalized();
        // Flat up to an ankle height of 5.5, fully pointed from 15.5, half way at 10.5. The lift
        // is added here because place() has not yet raised the joints.
        float t = Mathf::Clamp01((j.ankle[s].z + p.lift - kAnkle - 2.f) / 10.f);
        Vector3 fdir = Vector3::Lerp(flat, perp, t).normalized();
        // The shoe is drawn as a round-ended bar about 5.6 units thick along heel-toe: standing,
        // its underside is on the ground.
        j.heel[s] = j.ankle[s] - fdir * 2.5f - Vector3{0, 0, 0.7f};
        j.toe[s] = j.ankle[s] + fdir * 7.5f - Vector3{0, 0, 0.8f};
    }
    j.torsoForward = g.torsoF.f;
    j.torsoRight = g.torsoF.r;
    j.torsoUp = g.torsoF.u;
    j.pelvisForward = g.pelvisF.f;
    j.pelvisRight = g.pelvisF.r;
    j.headForward = g.headF.f;
    j.headUp = g.headF.u;

    if (p.bat != Bat::NONE) {
        j.hasBat = true;
        Vector3 d = BatDirection(p);
        // A two-handed bat is set by the grip itself, even if an arm is too short to reach it; a
        // one-handed bat sits 1.5 past the right wrist and follows the forearm.
        Vector3 top = p.bat == Bat::TWO_HANDS ? p.grip : j.wrist[RIGHT] + (j.wrist[RIGHT] - j.elbow[RIGHT]).normalized() * 1.5f;
        j.batTop = top - d * 2.f;
        j.batBladeTop = top + d * (kHandle - 2.f);
        j.batToe = j.batBladeTop + d * kBlade;
        // The face looks the way the chest does, kept square to the bat.
        Vector3 face = g.torsoF.f - d * Dot(g.torsoF.f, d);
        j.batFace = face.magnitude() > 1e-3f ? face.normalized() : g.torsoF.r;
    }
    if (p.ball != Ball::NONE) {
        j.hasBall = true;
        auto inHand = [&](int s) { return j.wrist[s] + (j.wrist[s] - j.elbow[s]).normalized() * 2.5f; };
        if (p.ball == Ball::LEFT_HAND) j.ball = inHand(LEFT);
        else if (p.ball == Ball::RIGHT_HAND) j.ball = inHand(RIGHT);
        else j.ball = (inHand(LEFT) + inHand(RIGHT)) * 0.5f;
    }

    // Tip the whole body about the pelvis, lift it, move it over the ground.
    Vector3 pivot = g.pelvis;
    Frame tip = Frame{}.PitchForward(p.pitch).RollRight(p.roll);
    Vector3 up{0, 0, p.lift};
    auto place = [&](Vector3 v) { return pivot + tip.At(v - pivot) + up; };
    auto dir = [&](Vector3 v) { return tip.At(v); };
    j.pelvis = place(j.pelvis);
    j.neck = place(j.neck);
    j.head = place(j.head);
    for (int s = 0; s < 2; ++s) {
        for (Vector3* v : {&j.hip[s], &j.knee[s], &j.ankle[s], &j.heel[s], &j.toe[s], &j.shoulder[s], &j.elbow[s],
                           &j.wrist[s]})
            *v = place(*v);
    }
    for (Vector3* v : {&j.torsoForward, &j.torsoRight, &j.torsoUp, &j.pelvisForward, &j.pelvisRight, &j.headForward,
                       &j.headUp, &j.batFace})
        *v = dir(*v);
    if (j.hasBat) {
        j.batTop = place(j.batTop);
        j.batBladeTop = place(j.batBladeTop);
        j.batToe = place(j.batToe);
    }
    if (j.hasBall) j.ball = place(j.ball);
    j.shadow = Vector3{};
    j.lift = p.lift;
    j.size = p.size;
    j.pointRight = p.pointRight;

    // Body frame to the picture's world.
    float h = (headingDeg + p.turn) * kD2R;
    // At heading 90, F is (0, 1, 0) and R is (1, 0, 0). At -90, R is (-1, 0, 0), so a figure
    // facing the camera has its right hand on the screen's left.
    Vector3 F{std::cos(h), std::sin(h), 0}, R{std::sin(h), -std::cos(h), 0}, U{0, 0, 1};
    auto world = [&](Vector3 v) { return F * v.x + R * v.y + U * v.z; };
    // Travel is turned with the body but only handed on, not added to the joints: they are in
    // figure units, travel in pixels.
    Vector3 tw = world(Vector3{p.travel.x, p.travel.y, 0});
    j.travel = {tw.x, tw.y};
    for (Vector3* v : {&j.shadow, &j.pelvis, &j.neck, &j.head, &j.torsoForward, &j.torsoRight, &j.torsoUp,
                       &j.pelvisForward, &j.pelvisRight, &j.headForward, &j.headUp, &j.batTop, &j.batBladeTop,
                       &j.batToe, &j.batFace, &j.ball})
        *v = world(*v);
    for (int s = 0; s < 2; ++s)
        for (Vector3* v : {&j.hip[s], &j.knee[s], &j.ankle[s], &j.heel[s], &j.toe[s], &j.shoulder[s], &j.elbow[s],
                           &j.wrist[s]})
            *v = world(*v);
    return j;
}

Pose Pose::Lerp(const Pose& a0, const Pose& b0, float t) {
    // Solving first gives each limb real angles, so a limb with a target in just one pose can
    // still blend.
    Pose a = a0.Resolved(), b = b0.Resolved();
    auto L = [t](float x, float y) { return x + (y - x) * t; };
    auto LV = [t](Vector3 x, Vector3 y) { return x + (y - x) * t; };
    // Limbs are blended as directions in their parent frame, so angles that wrap round (an
    // arm raised over the head) blend the short way.
    const Vector3 F{1, 0, 0}, R{0, 1, 0}, U{0, 0, 1};
    auto LL = [&](Limb x, Limb y, Side s) {
        Vector3 dx = LimbDirection(x, s, F, R, U), dy = LimbDirection(y, s, F, R, U);
        // At the half, spread 170 and -170 blend to straight up; averaging the numbers would give
        // 0, hanging down. Opposite directions cancel there, and then the numbers are averaged:
        // hanging and straight up give spread 90.
        Vector3 d = LV(dx, dy);
        if (d.magnitude() < 1e-3f) return Limb{L(x.swing, y.swing), L(x.spread, y.spread)};
        return LimbAngles(d, s, F, R, U);
    };
    // What cannot be blended (bat, ball, pointRight) switches at the half; t = 0.5 already takes
    // b's.
    Pose p = t < 0.5f ? a : b;
    // The body's angles blend as plain numbers: turn 170 to -170 passes through 0, so neighbouring
    // poses need numerically close values.
    p.turn = L(a.turn, b.turn);
    p.root = LV(a.root, b.root);
    p.travel = a.travel + (b.travel - a.travel) * t;
    p.lift = L(a.lift, b.lift);
    p.roll = L(a.roll, b.roll);
    p.pitch = L(a.pitch, b.pitch);
    p.size = L(a.size, b.size);
    p.hipTurn = L(a.hipTurn, b.hipTurn);
    p.lean = L(a.lean, b.lean);
    p.bend = L(a.bend, b.bend);
    p.twist = L(a.twist, b.twist);
    p.headTurn = L(a.headTurn, b.headTurn);
    p.headNod = L(a.headNod, b.headNod);
    for (int s = 0; s < 2; ++s) {
        p.upperArm[s] = LL(a.upperArm[s], b.upperArm[s], Side(s));
        p.lowerArm[s] = LL(a.lowerArm[s], b.lowerArm[s], Side(s));
        p.upperLeg[s] = LL(a.upperLeg[s], b.upperLeg[s], Side(s));
        p.lowerLeg[s] = LL(a.lowerLeg[s], b.lowerLeg[s], Side(s));
        // A target found in only one pose is dropped; if kept, it would override the blended
        // angles in Solve().
        p.hand[s] = (a.hand[s] && b.hand[s]) ? std::optional<Vector3>(LV(*a.hand[s], *b.hand[s])) : std::nullopt;
        p.foot[s] = (a.foot[s] && b.foot[s]) ? std::optional<Vector3>(LV(*a.foot[s], *b.foot[s])) : std::nullopt;
    }
    // A bat held in both hands is blended by its grip and direction; the hands follow it.
    if (a.bat == b.bat) {
        p.grip = LV(a.grip, b.grip);
        Vector3 d = LV(BatDirection(a), BatDirection(b));
        if (d.magnitude() > 1e-3f) {
            d = d.normalized();
            p.batPitch = std::asin(Mathf::Clamp(d.z, -1.f, 1.f)) * Mathf::Rad2Deg;
            p.batYaw = std::atan2(-d.y, d.x) * Mathf::Rad2Deg;
        }
    }
    return p;
}
