#include "art/FigurePoses.h"

#include <cmath>

Pose FigurePoses::Standing() {
    Pose p;
    for (int s = 0; s < 2; ++s) {
        p.upperArm[s] = {-3, 11};
        p.lowerArm[s] = {14, 7};
    }
    p.foot[Pose::LEFT] = Vector3{0, -7, Pose::kAnkle};
    p.foot[Pose::RIGHT] = Vector3{0, 7, Pose::kAnkle};
    p.headNod = -3;
    return p;
}

Pose FigurePoses::Run(float phase, float effort) {
    Pose p;
    const float a = phase * 2.f * Mathf::PI;
    const float e = Mathf::Clamp01(effort);
    p.lean = 8 + 10 * e;
    p.headNod = -p.lean * 0.6f;
    // A bob (lowest at each foot strike, off the ground between) and a sway over the standing
    // leg, which show the stride when the runner comes straight at the camera or goes away.
    p.root = {0, 0, -3.f + 2.5f * std::fabs(std::sin(a))};
    p.lift = 3.f * e * std::fabs(std::sin(a));
    p.bend = 5.f * std::sin(a);
    p.twist = 9 * std::sin(a);
    p.hipTurn = -6 * std::sin(a);
    for (int s = 0; s < 2; ++s) {
        // The right leg runs half a stride behind the left; at ph = 0 the leg is furthest forward.
        float ph = a + (s == Pose::RIGHT ? Mathf::PI : 0.f);
        float swing = (24 + 26 * e) * std::cos(ph);
        // The knee folds most as the leg comes through behind the body, the heel kicked up.
        float fold = (20 + 70 * e) * (0.5f - 0.5f * std::cos(ph - 0.35f * Mathf::PI)) + 6;
        p.upperLeg[s] = {swing + 10, 6};
        p.lowerLeg[s] = {swing + 10 - fold, 3};
        // Arms swing against the legs, elbows bent and a little out.
        float arm = -(28 + 22 * e) * std::cos(ph);
        p.upperArm[s] = {arm, 18};
        p.lowerArm[s] = {arm + 80 + 10 * e, 14};
    }
    return p;
}

Pose FigurePoses::Ready() {
    Pose p;
    p.root = {0, 0, -8};
    p.lean = 28;
    p.headNod = -22;
    p.foot[Pose::LEFT] = Vector3{1, -10, Pose::kAnkle};
    p.foot[Pose::RIGHT] = Vector3{1, 10, Pose::kAnkle};
    p.hand[Pose::LEFT] = Vector3{16, -6, 30};
    p.hand[Pose::RIGHT] = Vector3{16, 6, 30};
    return p;
}

void FigurePoses::BringWithinReach(Pose& p) {
    // Solved facing +x, body and world frames differ only in the sign of the sideways axis.
    auto body = [](Vector3 w) { return Vector3{w.x, -w.y, w.z}; };
    for (int iter = 0; iter < 40; ++iter) {
        Pose::Joints j = p.Solve(0);
        Vector3 miss{};
        float worst = 0;
        auto check = [&](Vector3 target, Vector3 wrist) {
            Vector3 d = target - body(wrist);
            if (d.magnitude() > worst) {
                worst = d.magnitude();
                miss = d;
            }
        };
        if (p.bat == Pose::Bat::TWO_HANDS) {
            float cp = std::cos(p.batPitch * Mathf::Deg2Rad);
            Vector3 dir{cp * std::cos(p.batYaw * Mathf::Deg2Rad), -cp * std::sin(p.batYaw * Mathf::Deg2Rad),
                        std::sin(p.batPitch * Mathf::Deg2Rad)};
            check(p.grip, j.wrist[Pose::LEFT]);
            check(p.grip + dir * Pose::kHandGap, j.wrist[Pose::RIGHT]);
        }
        for (int s = 0; s < 2; ++s)
            if (p.hand[s]) check(*p.hand[s], j.wrist[s]);
        if (worst < 0.2f) return;
        // Lean the trunk towards the hands: move the pelvis, and bend at the hips for what is
        // below the shoulders.
        p.root += Vector3{miss.x, miss.y, 0} * 0.45f;
        p.root.z += std::min(0.f, miss.z) * 0.35f;
        if (miss.z < 0) p.lean += std::min(4.f, -miss.z * 0.3f);
    }
}

void FigurePoses::PointBat(Pose& p, Vector3 dir) {
    Vector3 d = dir.normalized();
    p.batPitch = std::asin(Mathf::Clamp(d.z, -1.f, 1.f)) * Mathf::Rad2Deg;
    p.batYaw = std::atan2(-d.y, d.x) * Mathf::Rad2Deg;
}

Vector3 FigurePoses::GroundDir(float groundDeg, float heading, float up) {
    float a = (groundDeg - heading) * Mathf::Deg2Rad;
    return Vector3{std::cos(a), -std::sin(a), up};
}
