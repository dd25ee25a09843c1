/*
 * Builds the five animations of a running batsman from joint-angle poses and draws them in a
 * team's colours. The poses do not depend on the team; the renderer does, so a set is drawn and
 * cached per team under KeyFor(). Get() starts from Set(), then hands the collected animations out
 * as named fields. Those fields are filled by position, which makes the order of Definitions()
 * part of the contract.
 */
#include "art/RunnerArt.h"

#include <string>

#include "art/ArtCache.h"
#include "art/FigureCache.h"
#include "art/FigurePoses.h"
#include "art/FigureRenderer.h"
#include "art/TeamPalette.h"

namespace {
constexpr float kFront = -90.f;  // towards the camera
constexpr float kBack = 90.f;

// The run with the bat carried forward in the right hand.
Pose RunWithBat(float phase) {
    Pose p = FigurePoses::Run(phase, 0.9f);
    p.bat = Pose::Bat::RIGHT_HAND;
    // The bat arm keeps 40% of the run's swing around a forward 25 degrees: a swing of 30 becomes
    // 37 and one of -30 becomes 13, so the bat stays ahead of the body.
    p.upperArm[Pose::RIGHT] = {25 + p.upperArm[Pose::RIGHT].swing * 0.4f, 14};
    p.lowerArm[Pose::RIGHT] = {60, 10};
    FigurePoses::PointBat(p, {0.55f, 0.2f, -0.8f});
    return p;
}

FigureAnimation Run(const std::string& name, float heading) {
    FigureAnimation a(name);
    // Phases go from 0 to 0.875. Phase 1 is left out because the loop's return to frame 0 takes
    // its place.
    for (int f = 0; f < 8; ++f) a.Add(RunWithBat(float(f) / 8.f), heading, 0.06f);
    return a;
}

FigureAnimation Reach(const std::string& name, float heading) {
    FigureAnimation a(name);
    a.Add(RunWithBat(0.f), heading, 0.06f);
    // the lunge: a long last stride, the bat stretched out along the ground
    Pose l;
    l.bat = Pose::Bat::RIGHT_HAND;
    l.root = {4, 0, -12};
    l.lean = 38;
    l.headNod = -20;
    // The feet are reach targets, so the legs are solved to meet them while the pelvis drops by 12
    // and then 15; the next pose copies them, which keeps the feet from sliding.
    l.foot[Pose::LEFT] = Vector3{20, -6, Pose::kAnkle};
    l.foot[Pose::RIGHT] = Vector3{-16, 7, 6};
    l.upperArm[Pose::RIGHT] = {85, 14};
    l.lowerArm[Pose::RIGHT] = {80, 10};
    l.upperArm[Pose::LEFT] = {-30, 25};
    l.lowerArm[Pose::LEFT] = {0, 20};
    FigurePoses::PointBat(l, {0.8f, 0.1f, -0.6f});
    a.Add(l, heading, 0.07f);
    Pose m = l;
    m.root = {5, 0, -15};
    m.lean = 42;
    FigurePoses::PointBat(m, {0.9f, 0.1f, -0.45f});
    a.Add(m, heading, 0.08f);
    // up again, bat in hand
    Pose r = Pose::Lerp(m, FigurePoses::Standing(), 0.5f);
    // Bat and feet are set again after the blend, so this frame does not depend on how Lerp treats
    // a hold or a target that the two poses do not share.
    r.bat = Pose::Bat::RIGHT_HAND;
    r.foot[Pose::LEFT] = Vector3{10, -7, Pose::kAnkle};
    r.foot[Pose::RIGHT] = Vector3{-6, 7, Pose::kAnkle};
    FigurePoses::PointBat(r, {0.6f, 0.2f, -0.8f});
    a.Add(r, heading, 0.1f);
    Pose s = FigurePoses::Standing();
    s.bat = Pose::Bat::RIGHT_HAND;
    s.foot[Pose::LEFT] = Vector3{2, -7, Pose::kAnkle};
    s.foot[Pose::RIGHT] = Vector3{0, 7, Pose::kAnkle};
    s.upperArm[Pose::RIGHT] = {15, 14};
    s.lowerArm[Pose::RIGHT] = {40, 10};
    FigurePoses::PointBat(s, {0.35f, 0.2f, -0.9f});
    a.Add(s, heading, 0.3f);
    return a;
}

FigureAnimation Stand() {
    FigureAnimation a("RunnerStand");
    a.shownAtStart = true;
    for (int f = 0; f < 2; ++f) {
        Pose p;
        p.bat = Pose::Bat::TWO_HANDS;
        // The hands drop by one unit in the second frame, as the pelvis does, so the bat sinks
        // with the body.
        p.grip = {13, 1, 45.f - f};
        FigurePoses::PointBat(p, {0.25f, 0.f, -1});
        p.root = {0, 0, -1.f - f};
        p.lean = 6.f + 2.f * f;
        p.headTurn = f == 0 ? 0.f : 15.f;
        p.foot[Pose::LEFT] = Vector3{0, -8, Pose::kAnkle};
        p.foot[Pose::RIGHT] = Vector3{0, 8, Pose::kAnkle};
        a.Add(p, kFront, 0.4f);
    }
    return a;
}

FigureRenderer RendererFor(int teamId) {
    return FigureRenderer(FigureRenderer::KitFor(FigureRenderer::Outfit::BATSMAN, FigureRenderer::TeamColours(teamId), teamId + 2),
                          RunnerArt::kHeightPx);
}

std::string KeyFor(int teamId) { return "runner_" + std::to_string(teamId); }
}  // namespace

std::vector<FigureAnimation> RunnerArt::Definitions() {
    // Keep this order in step with Anims: Get() takes entries 0 to 4 by index, so a swap here
    // would play the wrong animation without any error.
    return {Run("RBTW_RunFront", kFront), Run("RBTW_RunBack", kBack), Reach("RBTW_ReachFront", kFront),
            Reach("RBTW_ReachBack", kBack), Stand()};
}


// The poses never change: worked out once.
using Defs = FigureAnimation::Fixed<&RunnerArt::Definitions>;
const SpriteSet& RunnerArt::Set(int teamId) {
    return ArtCache::Get(KeyFor(teamId), [teamId] { return Defs::DrawSet(KeyFor(teamId), RendererFor(teamId)); },
                         Defs::Drawn());
}

const RunnerArt::Anims& RunnerArt::Get(int teamId) {
    static FigureCache<Anims> cache;
    return cache.Get(KeyFor(teamId), [teamId] {
        std::vector<FigureAnim> all = Defs::Collect(Set(teamId));
        return Anims{all[0], all[1], all[2], all[3], all[4]};
    });
}
