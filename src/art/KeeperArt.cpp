/*
 * Builds the keeper's four animations as lists of body poses and hands them out per team, as drawn
 * sprites or as ready animations. The pose helpers feed Definitions(), and Defs holds that result
 * for both Set() and Get(). Set() draws the poses in a team's kit through ArtCache; Get() calls
 * Set() and fills Anims from the collected animations by position. The poses are the same for each
 * team: only the renderer and the cache key depend on the team id.
 */
#include "art/KeeperArt.h"

#include <string>

#include "art/ArtCache.h"
#include "art/FigureCache.h"
#include "art/FigurePoses.h"
#include "art/FigureRenderer.h"
#include "art/TeamPalette.h"

namespace {
constexpr float kHeading = 90.f;  // looking up the pitch, his back to the camera
using L = Pose::Limb;

// Picture pixels to the keeper's right, in figure units.
float RightPx(float px) { return px / (KeeperArt::kHeightPx / 100.f); }

// Shared joint between animations: the sit ends on this pose, and the take and the dive both start
// from it, so a change here moves all three together.
Pose Crouch() {
    Pose p;
    p.root = {0, 0, -26};
    p.lean = 30;
    p.headNod = -24;
    p.foot[Pose::LEFT] = Vector3{0, -11, Pose::kAnkle};
    p.foot[Pose::RIGHT] = Vector3{0, 11, Pose::kAnkle};
    p.hand[Pose::LEFT] = Vector3{15, -4, 21};
    p.hand[Pose::RIGHT] = Vector3{15, 4, 21};
    return p;
}

Pose Stand() {
    Pose p = FigurePoses::Standing();
    p.foot[Pose::LEFT] = Vector3{0, -9, Pose::kAnkle};
    p.foot[Pose::RIGHT] = Vector3{0, 9, Pose::kAnkle};
    return p;
}

Pose HandsOnKnees() {
    Pose p;
    p.root = {0, 0, -9};
    p.lean = 32;
    p.headNod = -22;
    p.foot[Pose::LEFT] = Vector3{0, -10, Pose::kAnkle};
    p.foot[Pose::RIGHT] = Vector3{0, 10, Pose::kAnkle};
    p.hand[Pose::LEFT] = Vector3{10, -9, 31};
    p.hand[Pose::RIGHT] = Vector3{10, 9, 31};
    return p;
}

FigureAnimation Take() {
    // 35 px at 155 px per 100 units gives about 22.6 units, so the gloves stay 35 px out if the
    // drawn height changes.
    const float reach = RightPx(KeeperArt::kTakeReachPx);
    std::vector<Pose> v;
    v.push_back(Crouch());
    Pose a = Crouch();
    a.root = {0, 3, -17};
    a.lean = 22;
    a.hand[Pose::LEFT] = Vector3{15, reach * 0.3f, 32};
    a.hand[Pose::RIGHT] = Vector3{15, reach * 0.3f + 6, 32};
    a.foot[Pose::RIGHT] = Vector3{0, 13, Pose::kAnkle};
    v.push_back(a);
    Pose b = a;
    b.root = {0, 6, -13};
    b.lean = 16;
    b.bend = 8;
    b.hand[Pose::LEFT] = Vector3{13, reach - 3.5f, 41};
    b.hand[Pose::RIGHT] = Vector3{13, reach + 3.5f, 41};
    b.foot[Pose::RIGHT] = Vector3{0, 16, Pose::kAnkle};
    v.push_back(b);
    Pose c = b;  // the gloves close on the ball
    // The gloves close evenly round the reach, from 19.1 and 26.1 to about 21.0 and 24.2, so their
    // midpoint stays at kTakeReachPx. This is entry 3 of the list and has to stay in step with
    // kTakeFrame.
    c.hand[Pose::LEFT] = Vector3{12, reach - 1.6f, 40};
    c.hand[Pose::RIGHT] = Vector3{12, reach + 1.6f, 40};
    c.ball = Pose::Ball::BOTH_HANDS;
    v.push_back(c);
    Pose d = c;
    d.root = {0, 4, -10};
    d.bend = 4;
    d.hand[Pose::LEFT] = Vector3{9, reach * 0.6f - 1.6f, 48};
    d.hand[Pose::RIGHT] = Vector3{9, reach * 0.6f + 1.6f, 48};
    v.push_back(d);
    // Built afresh from the standing pose, not copied from the frame before, so the ball has to be
    // set again.
    Pose e = Stand();
    e.lean = 6;
    e.hand[Pose::LEFT] = Vector3{11, 0.5f, 56};
    e.hand[Pose::RIGHT] = Vector3{11, 4, 56};
    e.ball = Pose::Ball::BOTH_HANDS;
    v.push_back(e);
    FigureAnimation an("KeeperKeepNormal");
    // One time per pose, by index: a pose added above needs its own entry here, or the loop reads
    // past the array.
    const float stay[6] = {0.06f, 0.06f, 0.06f, 0.08f, 0.12f, 0.3f};
    for (size_t i = 0; i < v.size(); ++i) an.Add(v[i], kHeading, stay[i]);
    return an;
}

// The reach comes from travel, roll and arm angles together, not from a constant, so after
// changing them kDiveReachPx has to be matched by hand.
FigureAnimation Dive() {
    std::vector<Pose> v;
    v.push_back(Crouch());
    // A smaller value brings the arms nearer to 180 degrees, in line with the body: 25 gives 155
    // for the right arm, 4 gives 176. The legs are set the same whatever the value.
    auto stretched = [](Pose& p, float up) {
        p.upperArm[Pose::RIGHT] = {12, 180 - up};
        p.lowerArm[Pose::RIGHT] = {8, 180 - up};
        p.upperArm[Pose::LEFT] = {12, -(180 - up) - 8};
        p.lowerArm[Pose::LEFT] = {8, -(180 - up) - 6};
        p.upperLeg[Pose::LEFT] = {-5, 10};
        p.lowerLeg[Pose::LEFT] = {-25, 6};
        p.upperLeg[Pose::RIGHT] = {10, 12};
        p.lowerLeg[Pose::RIGHT] = {-10, 8};
    };
    Pose a;  // pushing off the left leg
    a.root = {0, 0, -18};
    a.travel = {0, 10};
    a.roll = 22;
    a.lean = 18;
    a.headNod = -15;
    a.foot[Pose::LEFT] = Vector3{0, -14, Pose::kAnkle};
    a.foot[Pose::RIGHT] = Vector3{0, 12, 6};
    a.upperArm[Pose::RIGHT] = {25, 120};
    a.lowerArm[Pose::RIGHT] = {30, 130};
    a.upperArm[Pose::LEFT] = {25, -110};
    a.lowerArm[Pose::LEFT] = {30, -120};
    v.push_back(a);
    // A fresh pose, so the foot targets of the push-off are not carried into the air; the frames
    // after it each copy the one before and change only what differs.
    Pose b;  // in the air
    b.root = {0, 0, -10};
    b.travel = {0, 20};
    b.lift = 12;
    b.roll = 52;
    b.lean = 10;
    b.headNod = -10;
    stretched(b, 25);
    v.push_back(b);
    Pose c = b;  // full stretch
    c.travel = {0, 26};
    c.lift = 12;
    c.roll = 70;
    stretched(c, 8);
    v.push_back(c);
    Pose d = c;  // the gloves close
    d.travel = {0, 28};
    d.lift = 6;
    d.roll = 78;
    stretched(d, 4);
    d.ball = Pose::Ball::BOTH_HANDS;
    v.push_back(d);
    Pose e = d;  // landing on his side
    e.travel = {0, 30};
    e.lift = 0;
    e.roll = 84;
    e.root = {0, 0, -40};
    stretched(e, 12);
    v.push_back(e);
    Pose f = e;  // the ball held up
    // Only the arms, roll and root change; the legs and the ball in both hands carry over from the
    // landing.
    f.roll = 78;
    f.root = {0, 0, -41};
    f.upperArm[Pose::RIGHT] = {40, 150};
    f.lowerArm[Pose::RIGHT] = {40, 170};
    f.upperArm[Pose::LEFT] = {40, -150};
    f.lowerArm[Pose::LEFT] = {40, -170};
    v.push_back(f);
    FigureAnimation an("KeeperKeepJump");
    const float stay[7] = {0.05f, 0.06f, 0.06f, 0.06f, 0.08f, 0.12f, 0.4f};
    for (size_t i = 0; i < v.size(); ++i) an.Add(v[i], kHeading, stay[i]);
    return an;
}

FigureRenderer RendererFor(int teamId) {
    // The height must be the one RightPx() divides by, or the reach in pixels no longer holds.
    return FigureRenderer(FigureRenderer::KitFor(FigureRenderer::Outfit::KEEPER, FigureRenderer::TeamColours(teamId), teamId + 2),
                          KeeperArt::kHeightPx);
}

std::string KeyFor(int teamId) { return "keeper_" + std::to_string(teamId); }
}  // namespace

std::vector<FigureAnimation> KeeperArt::Definitions() {
    FigureAnimation idle("KeeperIdle");
    idle.shownAtStart = true;
    idle.Add(Stand(), kHeading, 0.3f).Add(HandsOnKnees(), kHeading, 0.3f);
    // Starts on the pose the idle ends with and finishes in the crouch, so idle, sit and then take
    // or dive follow on without a jump.
    FigureAnimation sit = FigureAnimation::FromKeys("KeeperSit", {{0, HandsOnKnees()}, {3, Crouch()}}, 4, kHeading, 0.08f);
    return {idle, sit, Take(), Dive()};
}


// The poses never change: worked out once.
using Defs = FigureAnimation::Fixed<&KeeperArt::Definitions>;
const SpriteSet& KeeperArt::Set(int teamId) {
    return ArtCache::Get(KeyFor(teamId), [teamId] { return Defs::DrawSet(KeyFor(teamId), RendererFor(teamId)); },
                         Defs::Drawn());
}

const KeeperArt::Anims& KeeperArt::Get(int teamId) {
    static FigureCache<Anims> cache;
    return cache.Get(KeyFor(teamId), [teamId] {
        // Taken by position, so the order returned by Definitions() must match the order of the
        // fields in Anims.
        std::vector<FigureAnim> all = Defs::Collect(Set(teamId));
        return Anims{all[0], all[1], all[2], all[3]};
    });
}
