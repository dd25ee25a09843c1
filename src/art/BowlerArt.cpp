#include "art/BowlerArt.h"

#include <string>

#include "art/ArtCache.h"
#include "art/FigureCache.h"
#include "art/FigurePoses.h"
#include "art/FigureRenderer.h"
#include "art/TeamPalette.h"

namespace {
constexpr float kHeading = -90.f;  // towards the camera
constexpr float kFastRun = 120.f;  // pixels of run-up drawn before the release
constexpr float kSpinRun = 60.f;
constexpr float kDrift = 10.f;     // pixels he comes in from the side

using L = Pose::Limb;

void Arms(Pose& p, L lu, L ll, L ru, L rl) {
    p.upperArm[Pose::LEFT] = lu;
    p.lowerArm[Pose::LEFT] = ll;
    p.upperArm[Pose::RIGHT] = ru;
    p.lowerArm[Pose::RIGHT] = rl;
}
void Legs(Pose& p, L lu, L ll, L ru, L rl) {
    p.upperLeg[Pose::LEFT] = lu;
    p.lowerLeg[Pose::LEFT] = ll;
    p.upperLeg[Pose::RIGHT] = ru;
    p.lowerLeg[Pose::RIGHT] = rl;
}

// travel: how far short of the crease he is (px, forward) and how far to his right.
Pose At(Pose p, float forward, float right) {
    p.travel = {forward, right};
    return p;
}

// The delivery: gather, bound, back foot, front foot, release, follow-through. `spin` makes it
// gentler (shorter bound, more front-on). Returns the poses from the gather on, with their
// distance before the crease. The release is the sixth pose.
std::vector<Pose> Delivery(bool spin) {
    std::vector<Pose> v;
    float k = spin ? 0.6f : 1.f;

    // gather: a jump, arms rising, starting to turn side-on
    Pose g = FigurePoses::Run(0.25f, spin ? 0.5f : 0.9f);
    g.lift = 9 * k;
    g.turn = -40;
    Arms(g, {35, 110}, {60, 100}, {-5, 40}, {60, 20});
    g.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(At(g, -22 * k, 0));

    // bound: airborne, side-on, front knee up, bowling arm low behind
    Pose b;
    b.lift = 6 * k;
    b.turn = -80;
    b.lean = -4;
    Arms(b, {25, 150}, {35, 160}, {-30, 30}, {-10, 20});
    Legs(b, {70, 6}, {5, 2}, {-8, 4}, {-45, 2});
    b.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(At(b, -16 * k, 0));

    // back foot lands, leaning back, front arm high towards the batsman
    Pose c;
    c.turn = -90;
    c.lean = -10;
    c.headTurn = 70;  // looks at the target over the front shoulder
    c.root = {0, 0, -3};
    Arms(c, {35, 160}, {40, 165}, {-50, 35}, {-40, 30});
    c.foot[Pose::RIGHT] = Vector3{-2, 3, Pose::kAnkle};
    Legs(c, {75, 5}, {10, 2}, {}, {});
    c.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(At(c, -10 * k, 0));

    // front leg reaches for the crease, bowling arm swings up behind
    Pose d;
    d.turn = -70;
    d.lean = -5;
    d.headTurn = 55;
    d.root = {0, 0, -4};
    Arms(d, {45, 130}, {50, 120}, {-100, 45}, {-110, 40});
    d.foot[Pose::RIGHT] = Vector3{-4, 3, Pose::kAnkle};
    d.foot[Pose::LEFT] = Vector3{18, -4, 8};
    d.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(At(d, -6 * k, 0));

    // front foot braced, the arm high behind the head
    Pose e;
    e.turn = -40;
    e.lean = 4;
    e.headTurn = 30;
    e.root = {2, 0, -5};
    Arms(e, {60, 60}, {80, 30}, {-140, 30}, {-150, 25});
    e.foot[Pose::LEFT] = Vector3{15, -3, Pose::kAnkle};
    e.foot[Pose::RIGHT] = Vector3{-14, 4, 6};
    e.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(At(e, -3 * k, 0));

    // release: front-on, the arm straight up over the head
    Pose r;
    r.turn = spin ? -15 : -5;
    r.lean = 14;
    r.headNod = 5;
    r.root = {4, 0, -4};
    // The arm straight up in the picture: its swing takes back the forward lean of the trunk.
    Arms(r, {35, -15}, {95, -30}, {spin ? 0.f : -10.f, spin ? 166.f : 176.f}, {spin ? 10.f : -6.f, spin ? 168.f : 178.f});
    r.foot[Pose::LEFT] = Vector3{14, -2, Pose::kAnkle};
    r.foot[Pose::RIGHT] = Vector3{-13, 3, 9};
    r.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(At(r, 0, 0));

    // follow-through: the arm comes down across the body, the back leg swings through
    Pose f1;
    f1.turn = 15;
    f1.lean = 35 * k + 8;
    f1.headNod = -20;
    f1.root = {6, 0, -6};
    Arms(f1, {-40, 25}, {-10, 20}, {80, -20}, {95, -25});
    f1.foot[Pose::LEFT] = Vector3{12, -2, Pose::kAnkle};
    f1.foot[Pose::RIGHT] = Vector3{0, 5, 14};
    v.push_back(At(f1, 4, 0));

    Pose f2;
    f2.turn = 25;
    f2.lean = 40 * k + 6;
    f2.headNod = -25;
    f2.root = {4, 0, -7};
    Arms(f2, {-50, 25}, {-20, 20}, {50, -50}, {60, -60});
    f2.foot[Pose::LEFT] = Vector3{-4, -4, 6};
    f2.foot[Pose::RIGHT] = Vector3{10, 5, Pose::kAnkle};
    v.push_back(At(f2, 10 * k, 0));

    Pose f3 = FigurePoses::Run(0.6f, 0.5f);
    f3.turn = 15;
    f3.lean = 22;
    v.push_back(At(f3, 15 * k, 0));

    if (!spin) {
        Pose f4 = FigurePoses::Run(0.85f, 0.35f);
        f4.turn = 8;
        f4.lean = 14;
        v.push_back(At(f4, 19, 0));
    }
    return v;
}

FigureAnimation RunUp(const std::string& name, bool fast, bool over) {
    // Over the wicket he comes in from the screen's right, that is from his own left.
    float side = over ? -1.f : 1.f;
    FigureAnimation a(name);
    const int strides = fast ? 10 : 6;
    const float run = fast ? kFastRun : kSpinRun;
    const float endRun = fast ? 25.f : 22.f;
    for (int f = 0; f < strides; ++f) {
        float t = float(f) / float(strides);
        Pose p = FigurePoses::Run(float(f) * (fast ? 0.125f : 0.14f), fast ? 0.85f : 0.45f);
        p.ball = Pose::Ball::RIGHT_HAND;
        // the bowling hand carries the ball near the chest
        p.upperArm[Pose::RIGHT] = {20 + p.upperArm[Pose::RIGHT].swing * 0.3f, 14};
        p.lowerArm[Pose::RIGHT] = {100, 10};
        float fwd = -run + (run - endRun) * t;
        a.Add(At(p, fwd, side * kDrift * (1 - t)), kHeading, fast ? 0.065f : 0.075f);
    }
    for (Pose& p : Delivery(!fast)) a.Add(p, kHeading, fast ? 0.06f : 0.07f);
    int release = fast ? BowlerArt::kFastReleaseFrame : BowlerArt::kSpinReleaseFrame;
    a.SetEvent(release, "release_ball");
    a.SetStay(a.FrameCount() - 1, 0.3f);
    return a;
}

FigureAnimation Stand() {
    FigureAnimation a("BowlerStand");
    a.shownAtStart = true;
    for (int f = 0; f < 4; ++f) {
        Pose p = FigurePoses::Standing();
        p.hand[Pose::LEFT] = Vector3{10, -2, 52};
        p.hand[Pose::RIGHT] = Vector3{10, 3, f == 1 ? 56.f : 52.f};
        p.ball = f == 2 ? Pose::Ball::LEFT_HAND : Pose::Ball::RIGHT_HAND;
        p.headNod = f == 1 ? 8.f : 2.f;
        p.lean = 3;
        a.Add(p, kHeading, 0.25f);
    }
    return a;
}

FigureRenderer RendererFor(int teamId) {
    return FigureRenderer(FigureRenderer::KitFor(FigureRenderer::Outfit::BOWLER, FigureRenderer::TeamColours(teamId), teamId + 3),
                          BowlerArt::kHeightPx);
}

std::string KeyFor(int teamId) { return "bowler_" + std::to_string(teamId); }
}  // namespace

std::vector<FigureAnimation> BowlerArt::Definitions() {
    return {Stand(), RunUp("FastBowler_RO", true, true), RunUp("FastBowler_RR", true, false),
            RunUp("OffSpinBowler_RO", false, true), RunUp("OffSpinBowler_RR", false, false)};
}

Vector2 BowlerArt::RunUpStart(bool fast, bool over) {
    FigureAnimation a = RunUp("start", fast, over);
    Pose::Joints j = a.frames.front().pose.Solve(a.frames.front().heading);
    return j.travel;
}


// The poses never change: worked out once.
using Defs = FigureAnimation::Fixed<&BowlerArt::Definitions>;
const SpriteSet& BowlerArt::Set(int teamId) {
    return ArtCache::Get(KeyFor(teamId), [teamId] { return Defs::DrawSet(KeyFor(teamId), RendererFor(teamId)); },
                         Defs::Drawn());
}

const BowlerArt::Anims& BowlerArt::Get(int teamId) {
    static FigureCache<Anims> cache;
    return cache.Get(KeyFor(teamId), [teamId] {
        std::vector<FigureAnim> all = Defs::Collect(Set(teamId));
        Anims a;
        a.BowlerStand = all[0];
        a.FastBowler_RO = all[1];
        a.FastBowler_RR = all[2];
        a.OffSpinBowler_RO = all[3];
        a.OffSpinBowler_RR = all[4];
        return a;
    });
}
