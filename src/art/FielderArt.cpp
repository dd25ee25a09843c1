/*
 * Draws a fielder's moves once per team and hands them out as ready animations. The pose functions
 * list body positions that know nothing of direction or team; Definitions() pairs each list with
 * nine headings, and Set() draws the result in one team's colours through ArtCache. Get() collects
 * the drawn frames and sorts them by position into one array per action. It therefore depends on
 * the order in which Definitions() pushes its animations, and the throw's release event depends on
 * the order of the poses in ThrowPoses().
 */
#include "art/FielderArt.h"

#include <string>

#include "art/ArtCache.h"
#include "art/FigureCache.h"
#include "art/FigurePoses.h"
#include "art/FigureRenderer.h"
#include "art/TeamPalette.h"

namespace {
using L = Pose::Limb;

void Arms(Pose& p, L lu, L ll, L ru, L rl) {
    p.upperArm[Pose::LEFT] = lu;
    p.lowerArm[Pose::LEFT] = ll;
    p.upperArm[Pose::RIGHT] = ru;
    p.lowerArm[Pose::RIGHT] = rl;
}

std::vector<Pose> IdlePoses() {
    Pose stand = FigurePoses::Standing();
    stand.foot[Pose::LEFT] = Vector3{0, -7, Pose::kAnkle};
    stand.foot[Pose::RIGHT] = Vector3{0, 7, Pose::kAnkle};
    return {stand, FigurePoses::Ready()};
}

std::vector<Pose> RunPoses() {
    std::vector<Pose> v;
    // The phase runs 0, 0.125 and so on up to 0.875. It stops short of 1 because frame 0 follows
    // frame 7 when the run loops.
    for (int f = 0; f < 8; ++f) v.push_back(FigurePoses::Run(float(f) / 8.f, 0.95f));
    return v;
}

std::vector<Pose> CatchPoses() {
    std::vector<Pose> v;
    // arriving, arms coming up
    Pose a = FigurePoses::Run(0.1f, 0.6f);
    Arms(a, {60, 20}, {80, 15}, {60, 20}, {80, 15});
    v.push_back(a);
    // reaching out in front, hands together
    Pose b;
    b.lean = 12;
    b.headNod = 10;
    b.root = {0, 0, -4};
    b.foot[Pose::LEFT] = Vector3{9, -6, Pose::kAnkle};
    b.foot[Pose::RIGHT] = Vector3{-8, 7, 5};
    b.hand[Pose::LEFT] = Vector3{24, -3, 62};
    b.hand[Pose::RIGHT] = Vector3{24, 3, 62};
    v.push_back(b);
    // the ball in the hands
    Pose c = b;
    // Copied from the reach, so the feet and lean hold still while the hands give: 24 to 20
    // forward and 62 to 58 in height.
    c.hand[Pose::LEFT] = Vector3{20, -2.5f, 58};
    c.hand[Pose::RIGHT] = Vector3{20, 2.5f, 58};
    c.ball = Pose::Ball::BOTH_HANDS;
    v.push_back(c);
    // pulled into the chest
    Pose d = c;
    d.lean = 18;
    d.root = {0, 0, -6};
    d.hand[Pose::LEFT] = Vector3{13, -2.5f, 60};
    d.hand[Pose::RIGHT] = Vector3{13, 2.5f, 60};
    d.foot[Pose::RIGHT] = Vector3{-5, 7, Pose::kAnkle};
    v.push_back(d);
    // up goes the ball
    Pose e = FigurePoses::Standing();
    e.foot[Pose::LEFT] = Vector3{4, -7, Pose::kAnkle};
    e.foot[Pose::RIGHT] = Vector3{-3, 7, Pose::kAnkle};
    e.headNod = -10;
    Arms(e, {20, 30}, {60, 20}, {10, 165}, {10, 172});
    // This pose starts from Standing() and not from the one before, so the ball has to be set
    // again; it moves from both hands to the right one.
    e.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(e);
    Pose f = e;
    f.lift = 3;
    f.upperArm[Pose::LEFT] = {10, 120};
    f.lowerArm[Pose::LEFT] = {20, 150};
    v.push_back(f);
    return v;
}

std::vector<Pose> PickUpPoses() {
    std::vector<Pose> v;
    Pose a = FigurePoses::Run(0.5f, 0.5f);
    a.lean = 25;
    v.push_back(a);
    // bending, the throwing hand goes down
    Pose b;
    b.lean = 45;
    b.headNod = 10;
    b.root = {-2, 0, -14};
    b.foot[Pose::LEFT] = Vector3{12, -6, Pose::kAnkle};
    b.foot[Pose::RIGHT] = Vector3{-10, 7, Pose::kAnkle};
    b.hand[Pose::RIGHT] = Vector3{22, 5, 12};
    b.hand[Pose::LEFT] = Vector3{14, -9, 26};
    v.push_back(b);
    // the ball in the hand at the ground
    Pose c = b;
    // Only the right hand goes on down, from 12 to 5, with the root sinking from -14 to -18; the
    // left hand stays where the bend put it.
    c.lean = 55;
    c.root = {-2, 0, -18};
    c.hand[Pose::RIGHT] = Vector3{24, 5, 5};
    c.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(c);
    // rising
    Pose d = Pose::Lerp(c, FigurePoses::Standing(), 0.45f);
    // The blend, 45% of the way to standing, supplies the trunk; hands, feet and ball are then set
    // outright, so they don't depend on what Lerp makes of them.
    d.hand[Pose::RIGHT] = Vector3{16, 8, 36};
    d.hand[Pose::LEFT] = Vector3{12, -8, 38};
    d.foot[Pose::LEFT] = Vector3{10, -6, Pose::kAnkle};
    d.foot[Pose::RIGHT] = Vector3{-8, 7, Pose::kAnkle};
    d.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(d);
    // up, the ball at the chest
    Pose e = FigurePoses::Standing();
    e.lean = 8;
    e.foot[Pose::LEFT] = Vector3{5, -7, Pose::kAnkle};
    e.foot[Pose::RIGHT] = Vector3{-4, 7, Pose::kAnkle};
    e.hand[Pose::RIGHT] = Vector3{10, 6, 58};
    e.hand[Pose::LEFT] = Vector3{10, -4, 56};
    e.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(e);
    Pose f = e;
    f.twist = -25;  // turning to throw
    f.hand[Pose::RIGHT] = Vector3{2, 12, 62};
    v.push_back(f);
    return v;
}

std::vector<Pose> ThrowPoses() {
    std::vector<Pose> v;
    // side-on, the throwing arm going back, the front arm pointing at the target
    Pose a;
    a.turn = -60;
    // The head turns against the body: turn and headTurn add up to -5 here and in the next three
    // poses (-80 + 75, -60 + 55, -25 + 20), so the face keeps its direction while the body winds
    // up and unwinds.
    a.headTurn = 55;
    a.lean = -4;
    a.root = {0, 0, -3};
    a.foot[Pose::LEFT] = Vector3{6, -8, Pose::kAnkle};
    a.foot[Pose::RIGHT] = Vector3{-6, 7, Pose::kAnkle};
    Arms(a, {40, 95}, {50, 90}, {-50, 45}, {-40, 60});
    a.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(a);
    Pose b = a;
    b.turn = -80;
    b.headTurn = 75;
    b.lean = -8;
    Arms(b, {40, 110}, {45, 110}, {-80, 60}, {-60, 110});
    b.foot[Pose::LEFT] = Vector3{12, -8, 6};
    v.push_back(b);
    // front foot down, the arm cocked behind the head
    Pose c;
    c.turn = -60;
    c.headTurn = 55;
    c.lean = -2;
    c.root = {2, 0, -5};
    c.foot[Pose::LEFT] = Vector3{14, -7, Pose::kAnkle};
    c.foot[Pose::RIGHT] = Vector3{-10, 7, Pose::kAnkle};
    Arms(c, {60, 40}, {80, 30}, {-100, 50}, {-150, 40});
    c.ball = Pose::Ball::RIGHT_HAND;
    v.push_back(c);
    // over the top
    Pose d = c;
    d.turn = -25;
    d.headTurn = 20;
    d.lean = 10;
    Arms(d, {20, 25}, {50, 20}, {-20, 160}, {40, 165});
    v.push_back(d);
    // release: the arm reaching out at the target, the ball gone
    Pose e;
    // A fresh pose and not a copy of the last one, which still holds the ball. It is the fifth in
    // the list, index 4, and must stay at kThrowReleaseFrame: a pose added or removed before it
    // moves the release off this picture.
    e.turn = 0;
    e.lean = 22;
    e.root = {4, 0, -7};
    e.foot[Pose::LEFT] = Vector3{14, -6, Pose::kAnkle};
    e.foot[Pose::RIGHT] = Vector3{-11, 6, 8};
    Arms(e, {-20, 30}, {10, 20}, {70, 10}, {80, 5});
    v.push_back(e);
    // follow-through
    Pose f = e;
    f.turn = 15;
    f.lean = 32;
    Arms(f, {-35, 30}, {-10, 25}, {60, -35}, {70, -45});
    f.foot[Pose::RIGHT] = Vector3{2, 8, 9};
    v.push_back(f);
    Pose g = FigurePoses::Standing();
    g.lean = 10;
    g.foot[Pose::LEFT] = Vector3{8, -7, Pose::kAnkle};
    g.foot[Pose::RIGHT] = Vector3{4, 8, Pose::kAnkle};
    v.push_back(g);
    return v;
}

// Gives every frame the same heading and stay; a frame that needs its own stay or an event gets it
// afterwards.
FigureAnimation Make(const std::string& name, const std::vector<Pose>& poses, float heading, float stay) {
    FigureAnimation a(name);
    for (const Pose& p : poses) a.Add(p, heading, stay);
    return a;
}

FigureRenderer RendererFor(int teamId) {
    return FigureRenderer(FigureRenderer::KitFor(FigureRenderer::Outfit::FIELDER, FigureRenderer::TeamColours(teamId), teamId + 1),
                          FielderArt::kHeightPx);
}

// One key per team, such as "fielder_2", serves both caches and names the sprite set, so it must
// differ between teams.
std::string KeyFor(int teamId) { return "fielder_" + std::to_string(teamId); }
}  // namespace

// Pushes five animations per facing, 45 in all, in the order idle, run, catch, pick-up, throw.
// Get() finds them by that order and not by name, so a new action or a changed order must be
// matched there.
std::vector<FigureAnimation> FielderArt::Definitions() {
    std::vector<FigureAnimation> v;
    const auto idle = IdlePoses(), run = RunPoses(), caught = CatchPoses(), pick = PickUpPoses(), thr = ThrowPoses();
    for (int f = 0; f < kFacings; ++f) {
        float h = kHeading[size_t(f)];
        std::string id = std::to_string(f);
        v.push_back(Make("Fielder_I_" + id, idle, h, 0.3f));
        // Has the standing picture drawn while the set is being made, not at its first showing.
        // back() is the idle animation only until the next push.
        v.back().shownAtStart = true;
        v.push_back(Make("Fielder_R_" + id, run, h, 0.06f));
        v.push_back(Make("Fielder_C_" + id, caught, h, 0.08f));
        v.push_back(Make("Fielder_P_" + id, pick, h, 0.07f));
        FigureAnimation t = Make("Fielder_T_" + id, thr, h, 0.07f);
        // The event comes 4 x 0.07 = 0.28 s into the throw. SetEvent only logs an error if the
        // frame doesn't exist, and the throw would then release no ball.
        t.SetEvent(kThrowReleaseFrame, "ReleaseBall");
        // Holds the last pose, which makes the whole throw 6 x 0.07 + 0.3 = 0.72 s long.
        t.SetStay(t.FrameCount() - 1, 0.3f);
        v.push_back(t);
    }
    return v;
}


// The poses never change: worked out once.
using Defs = FigureAnimation::Fixed<&FielderArt::Definitions>;
// Only the key and the renderer vary with the team; the definitions are the same for all teams.
const SpriteSet& FielderArt::Set(int teamId) {
    return ArtCache::Get(KeyFor(teamId), [teamId] { return Defs::DrawSet(KeyFor(teamId), RendererFor(teamId)); },
                         Defs::Drawn());
}

const FielderArt::Anims& FielderArt::Get(int teamId) {
    static FigureCache<Anims> cache;
    return cache.Get(KeyFor(teamId), [teamId] {
        std::vector<FigureAnim> all = Defs::Collect(Set(teamId));
        Anims a;
        for (size_t f = 0; f < size_t(kFacings); ++f) {
            // Five animations per facing: the throw of facing 2 is all[2 * 5 + 4] = all[14],
            // "Fielder_T_2".
            a.Idle[f] = all[f * 5 + 0];
            a.Run[f] = all[f * 5 + 1];
            a.Catch[f] = all[f * 5 + 2];
            a.PickUp[f] = all[f * 5 + 3];
            a.Throw[f] = all[f * 5 + 4];
        }
        return a;
    });
}
