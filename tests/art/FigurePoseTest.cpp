// The pose puppet: limb angles, reaching, blending, and where the solved body lands.
#include <gtest/gtest.h>

#include <cmath>

#include "art/FigurePoses.h"
#include "art/FigureRenderer.h"
#include "art/Pose.h"
#include "art/TeamPalette.h"

namespace {
const Vector3 F{1, 0, 0}, R{0, 1, 0}, U{0, 0, 1};

float Dist(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

// The body frame point p of a figure facing `heading` in the picture's world.
Vector3 World(Vector3 p, float heading) {
    float h = heading * Mathf::Deg2Rad;
    return {p.x * std::cos(h) + p.y * std::sin(h), p.x * std::sin(h) - p.y * std::cos(h), p.z};
}
}  // namespace

TEST(FigurePoseTest, LimbAnglesAndDirectionsAreInverses) {
    struct Case {
        Pose::Limb limb;
        Vector3 dir;  // expected direction for the right side
    };
    const Case cases[] = {
        {{0, 0}, {0, 0, -1}},     // hanging down
        {{90, 0}, {1, 0, 0}},     // straight ahead
        {{0, 90}, {0, 1, 0}},     // out to the side
        {{0, 180}, {0, 0, 1}},    // straight up
        {{-45, 0}, {-0.7071f, 0, -0.7071f}},
    };
    for (const Case& c : cases) {
        Vector3 d = Pose::LimbDirection(c.limb, Pose::RIGHT, F, R, U);
        EXPECT_LT(Dist(d, c.dir), 1e-4f) << c.limb.swing << "," << c.limb.spread;
        // The left side mirrors across the body.
        Vector3 l = Pose::LimbDirection(c.limb, Pose::LEFT, F, R, U);
        EXPECT_NEAR(l.y, -d.y, 1e-5f);
        Pose::Limb back = Pose::LimbAngles(d, Pose::RIGHT, F, R, U);
        EXPECT_LT(Dist(Pose::LimbDirection(back, Pose::RIGHT, F, R, U), d), 1e-4f);
    }
}

TEST(FigurePoseTest, ReachTargetsAreReachedOrApproachedWithoutBreaking) {
    Pose p = FigurePoses::Standing();
    p.hand[Pose::RIGHT] = Vector3{14, 8, 60};     // within reach
    p.hand[Pose::LEFT] = Vector3{200, -5, 300};   // far out of reach
    p.foot[Pose::LEFT] = Vector3{8, -6, Pose::kAnkle};
    Pose::Joints j = p.Solve(0);
    EXPECT_LT(Dist(j.wrist[Pose::RIGHT], World({14, 8, 60}, 0)), 0.05f);
    EXPECT_LT(Dist(j.ankle[Pose::LEFT], World({8, -6, Pose::kAnkle}, 0)), 0.05f);
    // The arm that cannot get there is stretched out towards the target, at full length.
    Vector3 sh = j.shoulder[Pose::LEFT], wr = j.wrist[Pose::LEFT];
    EXPECT_TRUE(std::isfinite(wr.x) && std::isfinite(wr.y) && std::isfinite(wr.z));
    EXPECT_NEAR(Dist(sh, wr), Pose::kUpperArm + Pose::kForearm, 0.1f);
    EXPECT_GT(wr.z, sh.z);
    // A target at the shoulder itself folds the arm instead of producing nonsense.
    Pose q = FigurePoses::Standing();
    Pose::Joints jq = q.Solve(0);
    Vector3 shoulderBody{jq.shoulder[Pose::RIGHT].x, -jq.shoulder[Pose::RIGHT].y, jq.shoulder[Pose::RIGHT].z};
    q.hand[Pose::RIGHT] = shoulderBody;
    Pose::Joints jf = q.Solve(0);
    EXPECT_TRUE(std::isfinite(jf.elbow[Pose::RIGHT].x) && std::isfinite(jf.wrist[Pose::RIGHT].z));
}

TEST(FigurePoseTest, HeadingTurnsTheFigureOnTheGround) {
    // Facing 0 the chest looks along +x and the right side is towards the camera (-y); facing
    // away from the camera the right side is on the screen's right.
    Pose p = FigurePoses::Standing();
    Pose::Joints side = p.Solve(0), away = p.Solve(90), towards = p.Solve(-90);
    EXPECT_NEAR(side.torsoForward.x, 1, 1e-4f);
    EXPECT_LT(side.shoulder[Pose::RIGHT].y, side.shoulder[Pose::LEFT].y);
    EXPECT_GT(away.shoulder[Pose::RIGHT].x, away.shoulder[Pose::LEFT].x);
    EXPECT_LT(towards.shoulder[Pose::RIGHT].x, towards.shoulder[Pose::LEFT].x);
    // Standing straight, the soles (the shoe bar's underside) are on the ground and the head is
    // near the top of 100 units.
    EXPECT_NEAR(std::min(side.heel[0].z, side.toe[0].z) - 2.8f, 0.f, 0.5f);
    EXPECT_NEAR(side.head.z + Pose::kHeadRadius, 95.f, 4.f);
}

TEST(FigurePoseTest, BlendingKeepsEndsAndTakesTheShortWayRound) {
    Pose a = FigurePoses::Standing(), b = FigurePoses::Standing();
    a.lean = 0;
    b.lean = 40;
    a.upperArm[Pose::RIGHT] = {10, 175};    // up, a little forward
    b.upperArm[Pose::RIGHT] = {10, -175};   // up, a little across: nearly the same direction
    Pose m = Pose::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Pose::Lerp(a, b, 0).lean, 0.f, 1e-5f);
    EXPECT_NEAR(Pose::Lerp(a, b, 1).lean, 40.f, 1e-5f);
    EXPECT_NEAR(m.lean, 20.f, 1e-5f);
    Vector3 dm = Pose::LimbDirection(m.upperArm[Pose::RIGHT], Pose::RIGHT, F, R, U);
    EXPECT_GT(dm.z, 0.95f);  // still pointing up, not swung down through the side
    // A bat blended between two directions stays a unit direction between them.
    Pose x, y;
    x.bat = y.bat = Pose::Bat::TWO_HANDS;
    FigurePoses::PointBat(x, {-0.5f, 0.3f, 0.8f});
    FigurePoses::PointBat(y, {-0.6f, -0.3f, -0.7f});
    Pose bm = Pose::Lerp(x, y, 0.5f);
    EXPECT_TRUE(std::isfinite(bm.batYaw) && std::isfinite(bm.batPitch));
    // Both point backwards: the blend stays behind instead of swinging round through the front.
    EXPECT_LT(std::cos(bm.batYaw * Mathf::Deg2Rad), -0.8f);
}

TEST(FigurePoseTest, BakedTravelMovesTheFigureByPicturePixels) {
    FigureRenderer r(FigureRenderer::KitFor(FigureRenderer::Outfit::BOWLER, TeamPalette::For(0)), 100);
    Pose p = FigurePoses::Standing();
    p.travel = {-50, 0};  // 50 px short of the spot, for a figure facing the camera: 50 px up the screen
    Pose::Joints j = p.Solve(-90);
    EXPECT_NEAR(j.travel.x, 0.f, 1e-4f);
    EXPECT_NEAR(j.travel.y, 50.f, 1e-4f);
    Rect b = r.Bounds(j);
    // The picture still contains the pivot and reaches 50 px higher than a figure on the spot.
    Rect b0 = r.Bounds(FigurePoses::Standing().Solve(-90));
    EXPECT_LE(b.y, -50 + b0.y + 1);
    EXPECT_GE(b.y + b.h, 0.f);
}
